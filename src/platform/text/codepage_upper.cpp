// CharUpperBuffA's rules in tables of the launcher's own: upper-casing that never changes the
// length of a text.
#include "platform/text/codepage_internal.h"

namespace autorun {
namespace codepage_detail {
namespace {

bool IsOdd(char16_t c) { return (c & 1) != 0; }

// Latin Extended-A pairs its letters as upper, lower; the blocks 0x139-0x148 and
// 0x179-0x17E start one place later.
char16_t LatinExtendedAUpper(char16_t c) {
    if (c == 0x131) return u'I';
    if (c == 0x17F) return u'S';
    const bool lowerIsOdd = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool lowerIsEven = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((lowerIsOdd && IsOdd(c)) || (lowerIsEven && !IsOdd(c))) return static_cast<char16_t>(c - 1);
    return c;
}

char16_t GreekUpper(char16_t c) {
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return static_cast<char16_t>(c - 0x25);
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3CB) return static_cast<char16_t>(c - 0x20);
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return static_cast<char16_t>(c - 0x3F);
    return c;
}

char16_t CyrillicUpper(char16_t c) {
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
    const bool pairedLowerOdd = (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F);
    if (pairedLowerOdd && IsOdd(c)) return static_cast<char16_t>(c - 1);
    if (c >= 0x4C1 && c <= 0x4CE && !IsOdd(c)) return static_cast<char16_t>(c - 1);
    if (c == 0x4CF) return 0x4C0;
    return c;
}

}  // namespace

char16_t UnicodeUpper(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    if (c == 0xB5) return 0x39C;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) return LatinExtendedAUpper(c);
    if (c == 0x192) return 0x191;
    if (c == 0x1A1 || c == 0x1B0) return static_cast<char16_t>(c - 1);
    if (c >= 0x370 && c <= 0x3FF) return GreekUpper(c);
    if (c >= 0x400 && c <= 0x52F) return CyrillicUpper(c);
    return c;
}

// A byte becomes the byte of its upper-case letter when the code page has that letter.
std::array<unsigned char, 256> BuildUpperTable(const SingleByteTable& table) {
    std::array<unsigned char, 256> upper{};
    for (unsigned byte = 0; byte < 0x100; ++byte) {
        upper[byte] = static_cast<unsigned char>(byte);
        const char16_t c = table.toUnicode[byte];
        const char16_t upperCase = UnicodeUpper(c);
        if (upperCase == c || IsEscapedByte(c)) continue;
        if (upperCase < 0x80) {
            upper[byte] = static_cast<unsigned char>(upperCase);
            continue;
        }
        const auto found = table.fromUnicode.find(upperCase);
        if (found != table.fromUnicode.end()) upper[byte] = found->second;
    }
    return upper;
}

// Only ASCII letters change outside the single-byte code pages. UTF-8 never uses an ASCII
// byte inside a longer sequence; the double-byte code pages do, as second byte, which stays.
std::string TableUpper(std::string_view text, CodePage cp) {
    std::string upper(text);
    if (codepage_detail::IsSingleByteCodePage(cp)) {
        const auto& table = codepage_detail::SingleByteTableFor(cp).upper;
        for (char& c : upper) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
        return upper;
    }
    const bool doubleByte = codepage_detail::IsDoubleByteCodePage(cp);
    for (std::size_t pos = 0; pos < upper.size(); ++pos) {
        char& c = upper[pos];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (doubleByte && IsLeadByte(static_cast<unsigned char>(c), cp)) {
            ++pos;
        }
    }
    return upper;
}

}  // namespace codepage_detail
}  // namespace autorun
