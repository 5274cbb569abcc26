/*
 * Splits a properties text into lines, classifies each line, and gathers the entries under their
 * section headers. ForEachLine and ReadPropertiesLine hold the rules for lines and work on views
 * of the caller's bytes. Parse copies their results into sections, which FindSection searches and
 * SectionValues indexes by upper-cased key.
 */
#include "config/properties_text.h"

namespace autorun {

namespace {

// Bytes below 33 (blanks and control characters) are trimmed at both ends.
std::string_view TrimControls(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 33) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33) text.remove_suffix(1);
    return text;
}

}  // namespace

// The text ends at its first NUL byte. Empty lines are visited too, but a line break at the very
// end adds no further empty line.
void ForEachLine(std::string_view bytes, const std::function<void(std::string_view line)>& visit) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            visit(bytes.substr(start));
            break;
        }
        visit(bytes.substr(start, end - start));
        // CR followed by LF is one line break; a lone CR or LF is one as well.
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    ForEachLine(bytes, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

PropertiesLine ReadPropertiesLine(std::string_view raw) {
    PropertiesLine read;
    const std::string_view line = TrimControls(raw);
    // Tested before the brackets, so "; [ENT]" stays a comment. The default kind is returned,
    // which callers treat as neither header nor entry.
    if (line.empty() || line.front() == ';') return read;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        read.kind = PropertiesLine::Kind::Header;
        read.name = TrimControls(line.substr(1, line.size() - 2));
        return read;
    }
    read.kind = PropertiesLine::Kind::Entry;
    const std::size_t equals = line.find('=');
    // A line without "=" is still an entry, with empty key and value. Otherwise the first "="
    // divides: "a = b = c" gives key "a" and value "b = c".
    if (equals == std::string_view::npos) return read;
    read.key = TrimControls(line.substr(0, equals));
    read.value = TrimControls(line.substr(equals + 1));
    return read;
}

PropertiesText PropertiesText::Parse(std::string_view bytes) {
    PropertiesText text;
    IniSection* current = nullptr;
    ForEachLine(bytes, [&](std::string_view raw) {
        const PropertiesLine line = ReadPropertiesLine(raw);
        if (line.kind == PropertiesLine::Kind::Header) {
            text.sections_.push_back({std::string(line.name), {}});
            // Set again after each push, so that entries go to the newest section. Entries before
            // the first header find it null and are dropped.
            current = &text.sections_.back();
        } else if (line.kind == PropertiesLine::Kind::Entry && current != nullptr) {
            current->entries.push_back({std::string(line.key), std::string(line.value)});
        }
    });
    return text;
}

const IniSection* PropertiesText::FindSection(std::string_view name, CodePage cp) const {
    const std::string upperName = AnsiUpper(name, cp);
    // Searched from the back, so the last of several sections with the same name wins. Comparing
    // sizes first spares upper-casing names that cannot match.
    for (auto it = sections_.rbegin(); it != sections_.rend(); ++it) {
        if (it->name.size() == upperName.size() && AnsiUpper(it->name, cp) == upperName) return &*it;
    }
    return nullptr;
}

SectionValues::SectionValues(const IniSection& section, CodePage cp) : cp_(cp) {
    // A later entry overwrites an earlier one whose key differs only in case, the same last-value
    // rule AddEntries follows.
    for (const IniEntry& entry : section.entries) lastValueByUpperKey_[AnsiUpper(entry.key, cp)] = entry.value;
}

std::string SectionValues::Value(std::string_view key) const {
    const auto found = lastValueByUpperKey_.find(AnsiUpper(key, cp_));
    return found == lastValueByUpperKey_.end() ? std::string() : std::string(found->second);
}

}  // namespace autorun
