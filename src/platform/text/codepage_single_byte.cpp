// Tables of the single-byte code pages, built once per code page at first use.
#include <map>

#include "platform/text/codepage_internal.h"

namespace autorun::codepage_detail {
namespace {

// Code page 1252 as Windows defines it. iconv rejects the five bytes Windows leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D); Windows reads them as the C1 controls of the
// same number, and so does the launcher.
constexpr std::array<char16_t, 32> kWindows1252From80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char16_t Windows1252Character(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252From80[byte - 0x80] : char16_t(byte);
}

char16_t IconvCharacter(CodePageConverter& toUtf16, unsigned char byte) {
    const char in = static_cast<char>(byte);
    char out[8];
    std::size_t written = 0;
    if (!toUtf16.Convert(&in, 1, out, sizeof out, written) || written != 2) {
        return EscapeByte(byte);
    }
    return static_cast<char16_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
}

// A byte >= 0x80 keeps its character only when nothing else claims that character (an ASCII
// byte or an earlier byte); otherwise converting back could not tell them apart.
void AddCharacter(SingleByteTable& table, unsigned char byte, char16_t c) {
    const bool taken = c < 0x80 || IsLowSurrogate(c) || IsHighSurrogate(c) || table.fromUnicode.count(c) != 0;
    if (taken) {
        table.toUnicode[byte] = EscapeByte(byte);
        return;
    }
    table.toUnicode[byte] = c;
    table.fromUnicode.emplace(c, byte);
}

std::unique_ptr<SingleByteTable> BuildTable(CodePage cp) {
    auto table = std::make_unique<SingleByteTable>();
    for (unsigned byte = 0; byte < 0x80; ++byte) table->toUnicode[byte] = char16_t(byte);
    std::unique_ptr<CodePageConverter> toUtf16;
    if (cp != 1252) toUtf16 = std::make_unique<CodePageConverter>("UTF-16LE", IconvName(cp));
    for (unsigned byte = 0x80; byte < 0x100; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        AddCharacter(*table, b, cp == 1252 ? Windows1252Character(b) : IconvCharacter(*toUtf16, b));
    }
    table->upper = BuildUpperTable(*table);
    return table;
}

}  // namespace

const SingleByteTable& SingleByteTableFor(CodePage cp) {
    static std::map<CodePage, std::unique_ptr<SingleByteTable>> tables;
    std::unique_ptr<SingleByteTable>& table = tables[cp];
    if (!table) table = BuildTable(cp);
    return *table;
}

}  // namespace autorun::codepage_detail
