#include "config/properties_section.h"

#include <string>

namespace autorun {

namespace {

std::string_view TrimControls(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 33) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) < 33) text.remove_suffix(1);
    return text;
}

bool IsHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

}  // namespace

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
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
}

std::optional<std::string_view> LastSectionBody(std::string_view bytes, std::string_view name, CodePage cp) {
    bytes = bytes.substr(0, bytes.find('\0'));
    const std::string upperName = AnsiUpper(name, cp);
    std::optional<std::size_t> begin;  // of the body of the last match so far
    std::size_t end = bytes.size();
    bool inMatch = false;
    ForEachLine(bytes, [&](std::string_view raw) {
        const std::string_view line = TrimControls(raw);
        if (!IsHeader(line)) return;
        const std::size_t offset = static_cast<std::size_t>(raw.data() - bytes.data());
        if (inMatch) end = offset;
        const std::string_view header = TrimControls(line.substr(1, line.size() - 2));
        inMatch = header.size() == upperName.size() && AnsiUpper(header, cp) == upperName;
        if (inMatch) {
            begin = offset + raw.size();
            end = bytes.size();
        }
    });
    if (!begin) return std::nullopt;
    return bytes.substr(*begin, end - *begin);
}

void ForEachEntry(std::string_view body,
                  const std::function<void(std::string_view key, std::string_view value)>& visit) {
    ForEachLine(body, [&](std::string_view raw) {
        const std::string_view line = TrimControls(raw);
        if (line.empty() || line.front() == ';') return;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return visit({}, {});
        visit(TrimControls(line.substr(0, equals)), TrimControls(line.substr(equals + 1)));
    });
}

}  // namespace autorun
