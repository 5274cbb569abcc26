// The data of a value line: "text", dword:XXXXXXXX, hex:.., hex(N):.., or - (delete).
#include <cstdint>

#include "platform/registry/registry_file_syntax.h"

namespace autorun::registry_export {
namespace {

// Kept as plain numbers because a value's type may be any number written in `hex(N):`, not just
// one the enum names.
constexpr std::uint32_t kString = static_cast<std::uint32_t>(RegistryType::String);
constexpr std::uint32_t kExpandString = static_cast<std::uint32_t>(RegistryType::ExpandString);
constexpr std::uint32_t kMultiString = static_cast<std::uint32_t>(RegistryType::MultiString);

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// 1 to maxDigits hex digits, nothing else.
std::optional<std::uint32_t> ParseHexNumber(std::u16string_view text, std::size_t maxDigits) {
    // The digit limit also guards against overflow: callers pass at most 8, which fills the 32
    // bits exactly.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    std::uint32_t number = 0;
    for (char16_t c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        // Each digit moves the earlier ones up four bits: "1aF" goes 1, 26, 431.
        number = (number << 4) | static_cast<std::uint32_t>(digit);
    }
    return number;
}

// Removes `prefix` (ASCII, matched ignoring case) from the front of `text`.
bool ConsumePrefix(std::u16string_view& text, std::string_view prefix) {
    // On a mismatch `text` is left untouched, so the caller can go on to try another form.
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        // Only the text is folded, so `prefix` must be given in lower case.
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != static_cast<unsigned char>(prefix[i])) return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// "01,ab,FF": comma-separated bytes of one or two hex digits; blanks around them are allowed,
// and so is one comma after the last byte.
std::optional<std::string> ParseHexBytes(std::u16string_view text) {
    std::string bytes;
    text = TrimBlanks(text);
    // No bytes at all is valid: `hex:` alone gives a value with empty data.
    while (!text.empty()) {
        const std::size_t comma = text.find(u',');
        const std::optional<std::uint32_t> byte = ParseHexNumber(TrimBlanks(text.substr(0, comma)), 2);
        // One bad item drops the whole value. That covers an empty item, as in "01,,02", and a
        // continuation backslash left over when no further line followed.
        if (!byte) return std::nullopt;
        bytes += static_cast<char>(*byte);
        if (comma == std::u16string_view::npos) break;
        // After a final comma nothing remains, so the loop ends there; this is how "01,ab," passes
        // with two bytes.
        text = TrimBlanks(text.substr(comma + 1));
    }
    return bytes;
}

// String data of a version 5.00 export is UTF-16LE; the ANSI registry functions return it in
// the ANSI code page, NUL characters included.
std::string Utf16LeDataToAnsi(std::string_view bytes, CodePage cp) {
    return Utf16ToAnsi(Utf16LeBytesToText(bytes), cp);
}

bool IsStringType(std::uint32_t type) { return type == kString || type == kExpandString || type == kMultiString; }

std::optional<RegistryValue> ParseHexValue(std::u16string_view data, Version version, CodePage cp) {
    RegistryValue value;
    // Plain `hex:` means binary; a number in parentheses replaces this below.
    value.type = static_cast<std::uint32_t>(RegistryType::Binary);
    if (!ConsumePrefix(data, "hex")) return std::nullopt;
    if (!data.empty() && data.front() == u'(') {
        const std::size_t close = data.find(u')');
        if (close == std::u16string_view::npos) return std::nullopt;
        // N is itself hexadecimal, so `hex(b):` is type 11. Empty parentheses give an empty text,
        // which ParseHexNumber refuses.
        const std::optional<std::uint32_t> type = ParseHexNumber(data.substr(1, close - 1), 8);
        if (!type) return std::nullopt;
        value.type = *type;
        data.remove_prefix(close + 1);
    }
    if (!ConsumePrefix(data, ":")) return std::nullopt;
    std::optional<std::string> bytes = ParseHexBytes(data);
    if (!bytes) return std::nullopt;
    // In a version 5.00 export `hex(2):41,00,00,00` becomes "A" and a NUL, two bytes of ANSI text.
    // The same bytes in a REGEDIT4 export, or under a non-string type, are kept as they are.
    value.data =
        version == Version::Editor5 && IsStringType(value.type) ? Utf16LeDataToAnsi(*bytes, cp) : std::move(*bytes);
    return value;
}

std::optional<RegistryValue> ParseDwordValue(std::u16string_view data) {
    if (!ConsumePrefix(data, "dword:")) return std::nullopt;
    const std::optional<std::uint32_t> number = ParseHexNumber(TrimBlanks(data), 8);
    if (!number) return std::nullopt;
    RegistryValue value;
    value.type = static_cast<std::uint32_t>(RegistryType::Dword);
    // Stored lowest byte first, as the registry keeps a dword: `dword:00000102` gives the bytes 02
    // 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) value.data += static_cast<char>((*number >> shift) & 0xFF);
    return value;
}

std::optional<RegistryValue> ParseStringValue(std::u16string_view data, CodePage cp) {
    std::size_t end = 0;
    const std::optional<std::u16string> text = ParseQuoted(data, end);
    // Anything but blanks after the closing quote breaks the value.
    if (!text || !TrimBlanks(data.substr(end)).empty()) return std::nullopt;
    RegistryValue value;
    value.type = kString;
    value.data = Utf16ToAnsi(*text, cp);
    // Registry strings are stored with their NUL. It also makes the data of `""` one byte long, so
    // an empty string differs from a value without data.
    value.data += '\0';
    return value;
}

}  // namespace

// `data` is this function's own copy of the view, so consuming the prefix leaves the caller's text
// whole. The colon is not checked here; ParseHexValue rejects data that lacks it.
bool IsHexData(std::u16string_view data) { return ConsumePrefix(data, "hex"); }

std::optional<ValueData> ParseValueData(std::u16string_view data, Version version, CodePage cp) {
    ValueData result;
    // Only a bare minus deletes; a quoted "-" is an ordinary string.
    if (data == u"-") {
        result.deletes = true;
        return result;
    }
    std::optional<RegistryValue> value;
    if (!data.empty() && data.front() == u'"') {
        value = ParseStringValue(data, cp);
    } else if (IsHexData(data)) {
        value = ParseHexValue(data, version, cp);
    } else {
        // The last form tried: text without the `dword:` prefix fails here, and the caller skips
        // the line.
        value = ParseDwordValue(data);
    }
    if (!value) return std::nullopt;
    result.value = std::move(*value);
    return result;
}

}  // namespace autorun::registry_export
