/*
 * Looks up one key of one section in the bytes of an INI file. Both public functions first bring
 * the bytes to ANSI text and then share LookUp, which scans line by line and stops at the first
 * match; the prefix variant drops the last, possibly cut line in between. Nothing is cached, so
 * each call scans the text anew.
 */
#include "platform/registry/profile_ini.h"

#include "platform/files.h"

namespace autorun {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Only one matching pair is removed; a lone quote, or two different ones, stays in the value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool SameIgnoringCase(std::string_view a, std::string_view b, CodePage cp) {
    return a.size() == b.size() && AnsiUpper(a, cp) == AnsiUpper(b, cp);
}

// Files saved as UTF-16 (with byte-order mark) are read as the ANSI functions would see them.
std::string AsAnsi(std::string_view bytes, CodePage cp) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        std::u16string wide;
        // The loop starts after the byte-order mark and takes the low byte first: 41 00 becomes
        // 0x0041. An odd byte at the end is dropped.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 static_cast<unsigned char>(bytes[i + 1]) << 8));
        }
        return Utf16ToAnsi(wide, cp);
    }
    return std::string(bytes);
}

// Text cut at a size limit ends in a line that may be cut too: it is left out.
std::string_view WithoutPartialLastLine(std::string_view text) {
    // "a=1\r\nb=2" keeps only "a=1\r\n". Text without a line end leaves nothing, so the lookup
    // then gives the default.
    const std::size_t lastEnd = text.find_last_of("\r\n");
    return lastEnd == std::string_view::npos ? std::string_view() : text.substr(0, lastEnd + 1);
}

std::string LookUp(std::string_view text, std::string_view section, std::string_view key, std::string_view defaultValue,
                   CodePage cp) {
    std::string_view rest = text;
    bool inSection = false;
    bool sectionSeen = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        std::string_view line = TrimBlanks(rest.substr(0, end));
        // Either character ends a line, so "\r\n" produces an extra empty line, which is skipped
        // below.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            if (sectionSeen && inSection) break;  // the first section of that name is the one read
            const std::size_t close = line.find(']');
            // For "[setup]" the bracket is at 6, so 5 characters are taken from position 1.
            // Without a "]" the rest of the line is the name.
            inSection = SameIgnoringCase(
                TrimBlanks(line.substr(1, close == std::string_view::npos ? close : close - 1)), section, cp);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection) continue;
        const std::size_t equals = line.find('=');
        // A line without "=" is a key as a whole, and its value is empty.
        if (!SameIgnoringCase(TrimBlanks(line.substr(0, equals)), key, cp)) continue;
        // Blanks are trimmed before the quotes go, so those inside quotes survive.
        std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Unquote(TrimBlanks(line.substr(equals + 1)));
        // A key that is present but empty returns "" here, not the default.
        return std::string(value.substr(0, kProfileValueMax));
    }
    // The default is cut to the same limit but neither trimmed nor unquoted.
    return std::string(defaultValue.substr(0, kProfileValueMax));
}

}  // namespace

std::string ReadProfileString(std::string_view fileBytes, std::string_view section, std::string_view key,
                              std::string_view defaultValue, CodePage cp) {
    return LookUp(AsAnsi(fileBytes, cp), section, key, defaultValue, cp);
}

std::string ReadProfileStringOfPrefix(std::string_view prefixBytes, std::string_view section, std::string_view key,
                                      std::string_view defaultValue, CodePage cp) {
    // The converted text needs a name of its own, because the views passed on point into it.
    // Converting comes before cutting, so line ends are searched in ANSI text even for a UTF-16
    // file.
    const std::string text = AsAnsi(prefixBytes, cp);
    return LookUp(WithoutPartialLastLine(text), section, key, defaultValue, cp);
}

}  // namespace autorun
