/*
 * Reads the first line of a script's leading bytes and cuts it into interpreter and argument; text
 * without "#!" or without a name gives an empty vector.
 */
#include "platform/process/program_interpreter.h"

#include <algorithm>

namespace autorun {

namespace {

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> ScriptInterpreter(std::string_view head) {
    if (head.substr(0, 2) != "#!") return {};
    std::string_view line = head.substr(2);
    line = line.substr(0, line.find('\n'));
    while (!line.empty() && IsSpaceOrTab(line.back())) line.remove_suffix(1);
    while (!line.empty() && IsSpaceOrTab(line.front())) line.remove_prefix(1);
    // The set is given with its length so that the NUL counts as an end too; "#!/bin/sh -e x"
    // yields "/bin/sh" and "-e x".
    const std::size_t nameEnd = std::min(line.find_first_of(std::string_view(" \t\0", 3)), line.size());
    if (nameEnd == 0) return {};
    std::vector<std::string> words{std::string(line.substr(0, nameEnd))};
    std::string_view argument = line.substr(nameEnd);
    while (!argument.empty() && IsSpaceOrTab(argument.front())) argument.remove_prefix(1);
    argument = argument.substr(0, argument.find('\0'));
    if (!argument.empty()) words.emplace_back(argument);
    return words;
}

}  // namespace autorun
