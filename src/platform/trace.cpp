/*
 * Builds the JSON line for one trace event; writing it out is left to the caller. Trace::Format
 * takes the fields in the order given and hands their values to AppendValue, which picks the JSON
 * form by the variant's type. JsonString quotes the texts, the event name and the keys alike, and
 * since it escapes line feeds, the only one in a line is the one that ends it.
 */
#include "platform/trace.h"

#include <cmath>
#include <cstdio>

#include "platform/text/codepage.h"

namespace autorun {

namespace {

// Up to six decimals, trailing zeros dropped; written by hand, as no locale may turn the point
// into a comma.
std::string DecimalText(double value) {
    // JSON has no literal for infinity or NaN.
    if (!std::isfinite(value)) return "null";
    const long long millionths = std::llround(std::fabs(value) * 1e6);
    // The sign depends on the rounded value too, so -0.0000001 gives "0" and not "-0".
    std::string text = (value < 0 && millionths != 0 ? "-" : "") + std::to_string(millionths / 1000000);
    // Adding 1000000 keeps the leading zeros of the fraction: 0.05 is 50000 millionths, 1050000
    // loses its first digit and leaves "050000", which is trimmed to "05".
    std::string fraction = std::to_string(1000000 + millionths % 1000000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

void AppendValue(std::string& out, const TraceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        out += JsonString(*text);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
        out += std::to_string(*number);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        out += *flag ? "true" : "false";
    } else if (const auto* real = std::get_if<double>(&value)) {
        out += DecimalText(*real);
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
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const auto c = static_cast<unsigned char>(clean[i]);
        // C1 controls (U+0080 to U+009F, 0xC2 0x80-0x9F) and DEL escaped too: a terminal acts on them.
        const auto next = i + 1 < clean.size() ? static_cast<unsigned char>(clean[i + 1]) : 0;
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", next);
            out += escaped;
            ++i;
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    // Bytes from 0x80 up are copied singly, which keeps multi-byte characters
                    // whole; none of them can equal a quote or a backslash.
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
