/*
 * Turns arbitrary bytes into text that can be shown on a terminal or in a log line: valid UTF-8
 * passes through, while control characters and malformed bytes become visible escapes.
 * PrintableText consumes its view from the front, asking ValidSequence for the next sequence and
 * AppendEscape for the numeric escapes.
 */
#include "platform/text/printable_text.h"

#include <cstdint>
#include <cstdio>

namespace autorun {

namespace {

// The length of the valid UTF-8 sequence at the start of `text` and its code point, or 0 when
// the first byte begins none (overlong forms, surrogates and values beyond U+10FFFF included).
std::size_t ValidSequence(std::string_view text, std::uint32_t* codePoint) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed. The text must
    // not be empty, because byte 0 is read at once.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t value = 0, least = 0;
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = value << 6 | (byte(i) & 0x3F);
    }
    // For example, F0 80 80 80 has the right shape but gives 0, below the least value 0x10000.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *codePoint = value;
    return length;
}

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

}  // namespace

std::string PrintableText(std::string_view utf8, bool keepLineFeeds) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = ValidSequence(utf8, &codePoint);
        if (length == 0) {
            // Only the one offending byte is escaped; the bytes after it are tried again as the
            // start of a sequence.
            AppendEscape(out, "\\x%02x", static_cast<unsigned char>(utf8[0]));
            utf8.remove_prefix(1);
            continue;
        }
        // Line feed, carriage return and tab are tested before the general control range, which
        // would otherwise write them as \x0a, \x0d and \x09.
        if (codePoint == '\n' && keepLineFeeds) out += '\n';
        else if (codePoint == '\n') out += "\\n";
        else if (codePoint == '\r') out += "\\r";
        else if (codePoint == '\t') out += "\\t";
        else if (codePoint < 0x20 || codePoint == 0x7F) AppendEscape(out, "\\x%02x", codePoint);
        else if (codePoint >= 0x80 && codePoint <= 0x9F) AppendEscape(out, "\\u%04x", codePoint);
        else out.append(utf8.substr(0, length));
        utf8.remove_prefix(length);
    }
    return out;
}

}  // namespace autorun
