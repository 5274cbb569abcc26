// Decoding an export's bytes into text and splitting it into lines.
#include "platform/registry/registry_file_syntax.h"

namespace autorun::registry_export {
namespace {

// substr shortens itself to what is there, so a file shorter than the prefix compares unequal
// instead of reading past its end.
bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// Counting the carriage return as a blank is what lets files with CR LF line ends be split at the
// line feed alone.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

}  // namespace

std::u16string Utf16LeBytesToText(std::string_view bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Going through unsigned char prevents sign extension: the bytes E9 00 must give 0x00E9,
        // not 0xFFE9.
        const auto low = static_cast<unsigned char>(bytes[2 * i]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = static_cast<char16_t>(low | (high << 8));
    }
    return text;
}

std::u16string DecodeExportText(std::string_view fileBytes, CodePage cp) {
    if (StartsWith(fileBytes, "\xFF\xFE")) return Utf16LeBytesToText(fileBytes.substr(2));
    if (StartsWith(fileBytes, "\xEF\xBB\xBF")) return Utf8ToUtf16(fileBytes.substr(3));
    return AnsiToUtf16(fileBytes, cp);
}

// Compares exactly, case included, so the line must come already trimmed, as LineReader delivers
// it.
std::optional<Version> ReadHeader(std::u16string_view firstLine) {
    if (firstLine == u"Windows Registry Editor Version 5.00") return Version::Editor5;
    if (firstLine == u"REGEDIT4") return Version::Regedit4;
    return std::nullopt;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The piece after the last line feed counts as a line even when empty: "A\n" gives "A", then an
// empty line, then false. Empty text therefore still gives one empty line. The line is a view into
// the reader's text, which must outlive it.
bool LineReader::Next(std::u16string_view& line) {
    if (done_) return false;
    const std::size_t end = rest_.find(u'\n');
    if (end == std::u16string_view::npos) {
        line = TrimBlanks(rest_);
        done_ = true;
    } else {
        line = TrimBlanks(rest_.substr(0, end));
        rest_.remove_prefix(end + 1);
    }
    return true;
}

}  // namespace autorun::registry_export
