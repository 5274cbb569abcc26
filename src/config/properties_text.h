#pragma once
// The properties text: INI text in the ANSI code page with one section per edition. No escape
// processing, no continuation lines, no quote removal: what stands after the "=" is the value,
// trimmed. Sections of the same name are never merged; the last of them is the one read.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/codepage.h"

namespace autorun {

// The lines of the text: it ends at its first NUL; CR LF, lone LF and lone CR end a line
// (LF CR is two line ends); a non-empty remainder after the last line end is a last line.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// Calls `visit` with each line of the text, as SplitLines splits it.
void ForEachLine(std::string_view bytes, const std::function<void(std::string_view line)>& visit);

// One line as every reader of the text takes it, trimmed of blanks and control characters at
// both ends (and so are a header's name, a key and a value).
struct PropertiesLine {
    enum class Kind {
        Nothing,  // empty, or a comment (";")
        Header,   // "[name]": `name`
        Entry,    // "key=value", or a line without "=" (an entry with empty key and value)
    };
    Kind kind = Kind::Nothing;
    std::string_view name;
    std::string_view key;
    std::string_view value;
};
PropertiesLine ReadPropertiesLine(std::string_view raw);

struct IniEntry {
    std::string key;  // empty for a line without "="
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
};

class PropertiesText {
public:
    static PropertiesText Parse(std::string_view bytes);

    // The last section whose name matches ignoring case (by the code page's upper-casing);
    // nullptr when there is none.
    const IniSection* FindSection(std::string_view name, CodePage cp) const;

    const std::vector<IniSection>& Sections() const { return sections_; }

private:
    std::vector<IniSection> sections_;
};

// The values of one section by key, ignoring case: for each key the value of its last entry.
class SectionValues {
public:
    SectionValues(const IniSection& section, CodePage cp);
    std::string Value(std::string_view key) const;

private:
    CodePage cp_;
    std::unordered_map<std::string, std::string_view> lastValueByUpperKey_;
};

}  // namespace autorun
