#include "platform/process/command_line.h"

#include <algorithm>

#include "platform/process/process_launch.h"

namespace autorun {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The line as process creation receives it: a C string ends at its first NUL byte.
std::string_view UpToNul(std::string_view line) { return line.substr(0, line.find('\0')); }

std::string WithSlashes(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c == '\\') c = '/';
    }
    return result;
}

}  // namespace

std::vector<std::string> CommandLineToArgv(std::string_view commandLine) {
    const std::string_view line = UpToNul(commandLine);
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;  // "" is an empty word
        } else if (IsBlank(c) && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c == '\\' ? '/' : c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

std::vector<ProgramWords> ProgramReadings(std::string_view commandLine) {
    const std::string_view line = UpToNul(commandLine);
    std::vector<std::string> words = CommandLineToArgv(line);
    if (words.empty()) return {};
    std::vector<ProgramWords> readings;
    readings.push_back(ProgramWords{words.front(), std::vector<std::string>(words.begin() + 1, words.end())});

    const std::size_t start = line.find_first_not_of(" \t");
    const std::size_t quote = line.find('"', start);
    const std::string_view unquoted = line.substr(0, quote);
    const std::size_t firstEnd = std::min(unquoted.find_first_of(" \t", start), unquoted.size());
    if (firstEnd == unquoted.size()) return readings;  // the first word is quoted or the only one

    for (std::size_t end = firstEnd + 1; end <= unquoted.size(); ++end) {
        const bool endsWord = end == unquoted.size() ? quote == std::string_view::npos : IsBlank(unquoted[end]);
        if (!endsWord || IsBlank(unquoted[end - 1])) continue;
        readings.push_back(ProgramWords{WithSlashes(line.substr(start, end - start)),
                                        CommandLineToArgv(line.substr(end))});
    }
    return readings;
}

std::string ExplorerCommandFor(int osMajorVersion, std::string_view systemRoot) {
    if (osMajorVersion == 4) return std::string(systemRoot) + "\\system32\\cmd.exe /min /c start";
    return std::string(systemRoot) + "\\explorer.exe";
}

}  // namespace autorun
