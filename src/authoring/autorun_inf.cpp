/*
 * Rewrites a project's autorun.inf for the medium, either with a new [autorun] section on top or
 * with only the lines naming autorun.exe removed. Both rewrites walk the text line by line and
 * carry one flag, inAutorun, which changes at each line that opens with a bracket. The helpers
 * compare without regard to case and surrounding blanks, while kept lines retain their own
 * spelling.
 */
#include "authoring/autorun_inf.h"

#include <cctype>

namespace autorun {

namespace {

// The carriage return counts as a blank, so CR LF and LF files are read alike. The result is a
// view into the caller's text.
std::string_view Trimmed(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

bool IsAutorunHeader(std::string_view line) {
    const std::string_view text = Trimmed(line);
    // Nine is the seven letters and two brackets: [AutoRun] passes, [ autorun ] has eleven
    // characters and does not.
    if (text.size() != 9 || text.front() != '[' || text.back() != ']') return false;
    std::string name;
    for (char c : text.substr(1, 7)) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "autorun";
}

std::string Lower(std::string_view text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// "open=autorun.exe", "ICON = autorun.exe,0", "open=.\\autorun.exe -x": a line that makes
// Windows start or show autorun.exe.
bool NamesAutorunExe(std::string_view line) {
    const std::string_view text = Trimmed(line);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string key = Lower(Trimmed(text.substr(0, equals)));
    if (key != "open" && key != "icon") return false;
    std::string program = Lower(AutorunOpenProgram(Trimmed(text.substr(equals + 1))));
    // An icon value may carry an index, so autorun.exe,0 is cut to autorun.exe before the
    // comparison.
    if (key == "icon") program = program.substr(0, program.find(','));
    const std::size_t slash = program.find_last_of("\\/");
    return program.substr(slash == std::string::npos ? 0 : slash + 1) == "autorun.exe";
}

}  // namespace

std::string AutorunOpenProgram(std::string_view openValue) {
    const std::string_view value = Trimmed(openValue);
    if (!value.empty() && value.front() == '"') {
        const std::size_t close = value.find('"', 1);
        // For "a b.exe" -x the closing quote is at 8, so seven characters are taken: a b.exe.
        // Without a closing quote the rest of the value counts.
        return std::string(value.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    return std::string(value.substr(0, value.find_first_of(" \t")));
}

std::string LinuxOnlyAutorunInf(std::string_view projectInf) {
    std::string result;
    bool inAutorun = false;
    for (std::size_t start = 0; start < projectInf.size();) {
        const std::size_t end = std::min(projectInf.find('\n', start), projectInf.size());
        const std::string_view line = projectInf.substr(start, end - start);
        // Includes the line feed, so kept lines stay byte for byte. On a last line without one the
        // length is one too many, and substr cuts it to what is there.
        const std::string_view withEnd = projectInf.substr(start, end + 1 - start);
        start = end + 1;
        const std::string_view text = Trimmed(line);
        if (!text.empty() && text.front() == '[') inAutorun = IsAutorunHeader(line);
        if (inAutorun && NamesAutorunExe(line)) continue;
        result.append(withEnd);
    }
    return result;
}

std::string MediumIcon(bool authorIcon) { return authorIcon ? kMediumIconFile : "autorun.exe,0"; }

std::string MediumAutorunInf(std::string_view projectInf, const std::string& label, const std::string& icon) {
    std::string result = "[autorun]\r\nopen=autorun.exe\r\nicon=" + icon + "\r\nlabel=" + label + "\r\n";
    std::string rest;
    bool inAutorun = false;
    for (std::size_t start = 0; start < projectInf.size();) {
        const std::size_t end = std::min(projectInf.find('\n', start), projectInf.size());
        const std::string_view line = projectInf.substr(start, end - start);
        start = end + 1;
        const std::string_view text = Trimmed(line);
        if (!text.empty() && text.front() == '[') inAutorun = IsAutorunHeader(line);
        // Blank lines are skipped until something is kept, so that only the one separator added
        // below stands before the rest.
        if (inAutorun || (rest.empty() && text.empty())) continue;
        // One carriage return is taken off before CR LF is added, or CR LF input would end in CR
        // CR LF.
        rest.append(line.substr(0, line.size() - (!line.empty() && line.back() == '\r' ? 1 : 0)));
        rest.append("\r\n");
    }
    if (!rest.empty()) result += "\r\n" + rest;
    return result;
}

}  // namespace autorun
