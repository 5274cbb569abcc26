#pragma once
// What a sub-command of autorun-disc accepts, written once: the parser, `--help` and the
// shell completion (which reads `--help`) all come from it.
#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/error.h"

namespace autorun::disc {

// A mistake in the command line: exit status 2 and a hint to --help.
class UsageError : public Error {
public:
    using Error::Error;
};

struct OptionSpec {
    std::string name;                  // "--iso"
    std::string value;                 // its value's name ("FILE"); empty for a flag
    std::vector<std::string> choices;  // the only values accepted, if any
    std::string help;                  // one line
};

// A command that failed with an exit status other than 1.
class CommandFailure : public Error {
public:
    CommandFailure(const std::string& message, int status) : Error(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

class ParsedArguments {
public:
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // name -> value ("" for a flag); the last one given wins
    std::map<std::string, std::vector<std::string>> everyValue;  // name -> each value given, in order

    bool Has(const std::string& name) const { return options.count(name) != 0; }
    std::optional<std::string> Value(const std::string& name) const;
    std::vector<std::string> Values(const std::string& name) const;  // none when not given
};

struct CommandSpec {
    std::string name;       // "medium"
    std::string arguments;  // "SRC_DIR OUT_DIR", as the usage line shows them
    std::size_t minArguments = 0;
    std::size_t maxArguments = 0;
    std::string summary;      // one line in the tool's --help
    std::string description;  // the paragraph of the command's --help
    std::vector<OptionSpec> options;
    int (*run)(const ParsedArguments&) = nullptr;  // the exit status
};

// Reads the words after the command's name. Throws UsageError; nothing for --help or -h.
std::optional<ParsedArguments> ParseArguments(const CommandSpec& command, const std::vector<std::string>& words);

void WriteCommandHelp(std::ostream& out, const CommandSpec& command);
void WriteToolHelp(std::ostream& out, const std::vector<CommandSpec>& commands);

}  // namespace autorun::disc
