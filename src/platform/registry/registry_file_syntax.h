#pragma once
// The line syntax of registry editor exports, parsed into plain records. The parser works on
// the export's text as UTF-16, whatever its encoding on disc, so that a "\", "[" or "]" that
// is the second byte of a double-byte ANSI character is never taken for syntax; names and
// string data are converted to the ANSI code page one piece at a time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/registry/registry_file.h"

namespace autorun::registry_export {

// "REGEDIT4" exports hold ANSI data; version 5.00 exports hold string data as UTF-16LE.
enum class Version { Regedit4, Editor5 };

// The file's text: UTF-16LE after the byte-order mark FF FE, UTF-8 after EF BB BF, otherwise
// ANSI bytes in `cp`. An odd last byte of a UTF-16 file is dropped.
std::u16string DecodeExportText(std::string_view fileBytes, CodePage cp);

// UTF-16LE bytes as text; an odd last byte is dropped.
std::u16string Utf16LeBytesToText(std::string_view bytes);

// The export version named by the first line, or nothing for a file that is not an export.
std::optional<Version> ReadHeader(std::u16string_view firstLine);

// Splits the text at line feeds; each line comes without its line end and without leading and
// trailing blanks (space, tab, carriage return).
class LineReader {
public:
    explicit LineReader(std::u16string_view text) : rest_(text) {}
    bool Next(std::u16string_view& line);

private:
    std::u16string_view rest_;
    bool done_ = false;
};

std::u16string_view TrimBlanks(std::u16string_view text);

// "[ROOT\Key\Sub]" or "[-ROOT\Key\Sub]".
struct KeyLine {
    bool deletes = false;
    std::string root;                // the canonical root name, upper case
    std::vector<std::string> names;  // the sub-key names below the root, ANSI, as written
};

// Nothing when the line is broken (no closing "]", an empty key name) or names another root.
std::optional<KeyLine> ParseKeyLine(std::u16string_view line, CodePage cp);

// The root name in canonical form for any spelling of the five roots; empty for others.
std::string CanonicalRoot(std::string_view root);

// `"Name"=` or `@=`: the value name (empty for the default value) and the text after "=".
struct ValueHead {
    std::u16string name;
    std::u16string_view data;
};
std::optional<ValueHead> ParseValueHead(std::u16string_view line);

// True when the data is written as hex bytes ("hex:" or "hex(N):"), the one form that may be
// continued over several lines.
bool IsHexData(std::u16string_view data);

// The data after "=": a value, or a deletion ("-"). Nothing when the data is broken.
struct ValueData {
    bool deletes = false;
    RegistryValue value;
};
std::optional<ValueData> ParseValueData(std::u16string_view data, Version version, CodePage cp);

// The text of a double-quoted string starting at text[0] == '"', with \\ and \" unescaped;
// `end` receives the position after the closing quote. Nothing when the quote is not closed.
std::optional<std::u16string> ParseQuoted(std::u16string_view text, std::size_t& end);

}  // namespace autorun::registry_export
