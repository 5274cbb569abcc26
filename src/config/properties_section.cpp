/*
 * Finds one section and visits its entries without building a PropertiesText. LastSectionBody
 * returns a view into the caller's bytes, which must outlive it, and ForEachEntry splits that view
 * into lines again.
 */
#include "config/properties_section.h"

#include <string>

#include "config/properties_text.h"

namespace autorun {

std::optional<std::string_view> LastSectionBody(std::string_view bytes, std::string_view name, CodePage cp) {
    // Cut here as well as in ForEachLine, because `end` starts from this size.
    bytes = bytes.substr(0, bytes.find('\0'));
    const std::string upperName = AnsiUpper(name, cp);
    std::optional<std::size_t> begin;  // of the body of the last match so far
    std::size_t end = bytes.size();
    bool inMatch = false;
    ForEachLine(bytes, [&](std::string_view raw) {
        const PropertiesLine line = ReadPropertiesLine(raw);
        if (line.kind != PropertiesLine::Kind::Header) return;
        // Works because ForEachLine hands out views into these same bytes, not copies.
        const std::size_t offset = static_cast<std::size_t>(raw.data() - bytes.data());
        if (inMatch) end = offset;
        const std::string_view header = line.name;
        inMatch = header.size() == upperName.size() && AnsiUpper(header, cp) == upperName;
        if (inMatch) {
            begin = offset + raw.size();
            // A later match drops the end found earlier: for headers [ENT], [PRO], [ENT] the body
            // runs from the second [ENT] to the end of the text.
            end = bytes.size();
        }
    });
    if (!begin) return std::nullopt;
    return bytes.substr(*begin, end - *begin);
}

void ForEachEntry(std::string_view body,
                  const std::function<void(std::string_view key, std::string_view value)>& visit) {
    ForEachLine(body, [&](std::string_view raw) {
        const PropertiesLine line = ReadPropertiesLine(raw);
        if (line.kind == PropertiesLine::Kind::Entry) visit(line.key, line.value);
    });
}

}  // namespace autorun
