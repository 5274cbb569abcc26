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

// Reads the word that starts at or after `pos`: its end (the blank or the line's end after it),
// or npos when only blanks are left. Inside double quotes, two double quotes stand for one
// that belongs to the word, so that a path holding one can be written quoted.
std::size_t ReadWord(std::string_view line, std::size_t pos, std::string& word) {
    word.clear();
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) return pos;
    bool quoted = false;
    for (; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            if (quoted && pos + 1 < line.size() && line[pos + 1] == '"') {
                word += '"';
                ++pos;
            } else {
                quoted = !quoted;  // "" outside quotes is an empty word
            }
        } else if (IsBlank(c) && !quoted) {
            break;
        } else {
            word += c == '\\' ? '/' : c;
        }
    }
    return pos;
}

std::vector<std::string> WordsFrom(std::string_view line, std::size_t pos) {
    std::vector<std::string> words;
    std::string word;
    while ((pos = ReadWord(line, pos, word)) != std::string_view::npos) words.push_back(word);
    return words;
}

}  // namespace

std::vector<std::string> CommandLineToArgv(std::string_view commandLine) { return WordsFrom(UpToNul(commandLine), 0); }

bool VisitProgramReadings(std::string_view commandLine, const std::function<bool(const ProgramReading&)>& visit) {
    const std::string_view line = UpToNul(commandLine);
    ProgramReading reading;
    const std::size_t firstEnd = ReadWord(line, 0, reading.program);
    if (firstEnd == std::string_view::npos) return false;
    reading.argumentsFrom = firstEnd;
    if (visit(reading)) return true;

    const std::size_t start = line.find_first_not_of(" \t");
    const std::size_t quote = line.find('"', start);
    const std::string_view unquoted = line.substr(0, quote);
    if (firstEnd >= unquoted.size()) return false;  // the first word is quoted or the only one

    // The prefix grows by the text between one word end and the next.
    const std::size_t last = std::min(unquoted.size(), start + kLongestProgramPath);
    for (std::size_t end = firstEnd + 1; end <= last; ++end) {
        const bool endsWord = end == unquoted.size() ? quote == std::string_view::npos : IsBlank(unquoted[end]);
        if (!endsWord || IsBlank(unquoted[end - 1])) continue;
        reading.program += WithSlashes(line.substr(reading.argumentsFrom, end - reading.argumentsFrom));
        reading.argumentsFrom = end;
        if (visit(reading)) return true;
    }
    return false;
}

std::vector<std::string> ArgumentsOf(std::string_view commandLine, const ProgramReading& reading) {
    return WordsFrom(UpToNul(commandLine), reading.argumentsFrom);
}

std::string ExplorerCommandFor(int osMajorVersion, std::string_view systemRoot) {
    if (osMajorVersion == 4) return std::string(systemRoot) + "\\system32\\cmd.exe /min /c start";
    return std::string(systemRoot) + "\\explorer.exe";
}

}  // namespace autorun
