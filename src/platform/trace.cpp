#include "platform/trace.h"

#include <charconv>
#include <cstdio>

#include "platform/text/codepage.h"

namespace autorun {

namespace {

void AppendValue(std::string& out, const TraceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        out += JsonString(*text);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
        out += std::to_string(*number);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        out += *flag ? "true" : "false";
    } else if (const auto* real = std::get_if<double>(&value)) {
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, *real).ptr;  // no locale's comma
        out.append(digits, end);
    } else {
        out += '[';
        const auto& list = std::get<std::vector<std::string>>(value);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += ',';
            out += JsonString(list[i]);
        }
        out += ']';
    }
}

}  // namespace

std::string JsonString(std::string_view utf8) {
    // Round through UTF-16 so that invalid bytes come out as U+FFFD, never as broken JSON.
    const std::string clean = Utf16ToUtf8(Utf8ToUtf16(utf8));
    std::string out = "\"";
    for (unsigned char c : clean) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string Trace::Format(std::string_view name, std::initializer_list<TraceField> fields) {
    std::string line = "{\"event\":" + JsonString(name);
    for (const auto& [key, value] : fields) {
        line += ',' + JsonString(key) + ':';
        AppendValue(line, value);
    }
    return line + "}\n";
}

}  // namespace autorun
