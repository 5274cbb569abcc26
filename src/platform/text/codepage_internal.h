#pragma once
// Pieces shared by the code-page conversions (codepage*.cpp); not for use elsewhere.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/codepage.h"

namespace autorun::codepage_detail {

// A byte that is no character of its code page travels through UTF-16 as the lone low
// surrogate U+DC00 + byte, so that converting back restores it. Bytes below 0x80 are escaped
// only as the second byte of a double-byte sequence that is no character.
inline char16_t EscapeByte(unsigned char byte) { return static_cast<char16_t>(0xDC00 + byte); }
inline bool IsEscapedByte(char16_t c) { return c >= 0xDC00 && c <= 0xDCFF; }
inline bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool IsSingleByteCodePage(CodePage cp);
bool IsDoubleByteCodePage(CodePage cp);

// Whether the byte may follow a lead byte as second byte of a character of the code page.
bool IsTrailByte(unsigned char byte, CodePage cp);

// The name glibc's iconv knows the code page by.
const char* IconvName(CodePage cp);

// One conversion between a code page and UTF-16LE ("CP<n>" and "UTF-16LE", the names iconv
// knows them by), open for the life of the object: iconv on POSIX, the system calls on Windows.
class CodePageConverter {
public:
    CodePageConverter(const char* toCode, const char* fromCode);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // Converts all of `in` into at most `capacity` bytes at `out`; false when the input is
    // not entirely convertible. `written` receives the number of output bytes.
    bool Convert(const char* in, std::size_t size, char* out, std::size_t capacity, std::size_t& written);

private:
    [[maybe_unused]] void* handle_ = nullptr;  // iconv's descriptor (POSIX)
    [[maybe_unused]] CodePage codePage_ = 0;   // the code page and the direction (Windows)
    [[maybe_unused]] bool toUtf16_ = false;
};

// --- UTF-8 -------------------------------------------------------------------------------

// Decodes the well-formed UTF-8 sequence at text[pos] (shortest form, no surrogates, at most
// U+10FFFF). Returns its length and stores the code point, or returns 0 when the byte at pos
// does not start a well-formed sequence.
std::size_t DecodeUtf8At(std::string_view text, std::size_t pos, char32_t& codePoint);
void AppendUtf8(std::string& out, char32_t codePoint);
void AppendUtf16(std::u16string& out, char32_t codePoint);
bool IsAscii(std::string_view text);

// --- single-byte code pages ----------------------------------------------------------------

struct SingleByteTable {
    std::array<char16_t, 256> toUnicode{};                    // each byte's character, or its escape
    std::unordered_map<char16_t, unsigned char> fromUnicode;  // characters of bytes >= 0x80
    std::array<unsigned char, 256> upper{};                   // CharUpperBuffA of each byte
};

// The table of a single-byte code page, built at first use. Like DoubleByteCodecFor, not safe
// for concurrent first use: the launcher converts on its one interface thread.
const SingleByteTable& SingleByteTableFor(CodePage cp);

// --- double-byte code pages ----------------------------------------------------------------

// Converts characters of a double-byte code page one at a time through iconv and remembers
// every answer. A character is "exact" when it converts back to the very same bytes; the
// conversions that must round-trip take only exact ones and escape every other sequence.
// (932 holds about 400 characters twice: NEC's row 13 and the IBM extensions.)
class DoubleByteCodec {
public:
    static constexpr char16_t kNoCharacter = 0xDC00;  // never a character of the code page

    explicit DoubleByteCodec(CodePage cp);

    // The character of a byte >= 0x80 that is not a lead byte, or kNoCharacter.
    char16_t DecodeSingle(unsigned char byte, bool exact);
    // The character of a lead byte and a trail byte, or kNoCharacter.
    char16_t DecodePair(unsigned char lead, unsigned char trail, bool exact);
    // The bytes of a character >= 0x80 (one byte in the low 8 bits, or lead << 8 | trail),
    // or kNoBytes when the code page has no such character.
    static constexpr std::uint16_t kNoBytes = 1;
    std::uint16_t Encode(char16_t c);

private:
    char16_t DecodeUncached(const char* bytes, std::size_t size);
    std::uint16_t EncodeUncached(char16_t c);

    CodePageConverter toUtf16_;
    CodePageConverter fromUtf16_;
    std::array<char16_t, 256> singles_{};  // 0 = not converted yet
    std::array<bool, 256> exactSingles_{};
    std::vector<char16_t> pairs_;  // by lead << 8 | trail; 0 = not converted yet
    std::vector<bool> exactPairs_;
    std::vector<std::uint16_t> encoded_;  // by UTF-16 unit; 0 = not converted yet
};

DoubleByteCodec& DoubleByteCodecFor(CodePage cp);

// --- upper-casing ----------------------------------------------------------------------------

// Simple Unicode upper-case mapping of the letters that single-byte code pages hold (Latin,
// Greek, Cyrillic); every other character maps to itself.
char16_t UnicodeUpper(char16_t c);

std::array<unsigned char, 256> BuildUpperTable(const SingleByteTable& table);

// AnsiUpper by the tables above, for any supported code page.
std::string TableUpper(std::string_view text, CodePage cp);

}  // namespace autorun::codepage_detail
