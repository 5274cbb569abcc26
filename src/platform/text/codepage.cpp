// Which code page is the ANSI code page, and what a character's bytes look like in it.
#include "platform/text/codepage.h"

#include <cstdlib>
#include <utility>

#include "platform/text/codepage_internal.h"
#include "platform/text/locale.h"

namespace autorun {
namespace {

// Only A to Z are folded, by hand, so the result does not depend on the C locale; bytes from 0x80
// up pass unchanged.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Traditional Chinese (950) for Taiwan, Hong Kong and Macao and for the "Hant" script;
// Simplified Chinese (936) otherwise. `subtags` is what follows "zh_", e.g. "hant_tw".
CodePage ChineseCodePage(std::string_view subtags) {
    // The first subtag that names a Traditional region or script decides, wherever it stands:
    // "hant_tw" ends at "hant", while "cn" matches nothing, leaves the text empty and falls
    // through to 936.
    while (!subtags.empty()) {
        std::size_t end = subtags.find_first_of("_-");
        std::string_view subtag = subtags.substr(0, end);
        if (subtag == "tw" || subtag == "hk" || subtag == "mo" || subtag == "hant") return 950;
        // The last subtag has to be told apart before 1 is added: npos + 1 wraps to 0, so the same
        // text would be taken again and the loop would not end.
        subtags = end == std::string_view::npos ? std::string_view() : subtags.substr(end + 1);
    }
    return 936;
}

// The language must be written in lower case, because it is compared with text that went through
// Lower.
struct LanguageCodePage {
    const char* language;
    CodePage codePage;
};

// The ANSI code page Windows gives each of these languages; every other language has 1252.
constexpr LanguageCodePage kLanguageCodePages[] = {
    {"ja", 932},   {"ko", 949},  {"cs", 1250}, {"pl", 1250}, {"hu", 1250},  {"sk", 1250},  {"sl", 1250}, {"hr", 1250},
    {"ro", 1250},  {"sq", 1250}, {"bs", 1250}, {"tk", 1250}, {"ru", 1251},  {"uk", 1251},  {"bg", 1251}, {"be", 1251},
    {"sr", 1251},  {"mk", 1251}, {"kk", 1251}, {"ky", 1251}, {"tt", 1251},  {"mn", 1251},  {"ba", 1251}, {"tg", 1251},
    {"sah", 1251}, {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"uz", 1254},  {"he", 1255},  {"iw", 1255}, {"yi", 1255},
    {"ar", 1256},  {"fa", 1256}, {"ur", 1256}, {"ug", 1256}, {"ckb", 1256}, {"prs", 1256}, {"sd", 1256}, {"et", 1257},
    {"lv", 1257},  {"lt", 1257}, {"vi", 1258}, {"th", 874},
};

// Five digits are enough for 65001 and keep the sum at 99999 or less, so it cannot overflow. A
// failure after some digits leaves a partial value in number, so read it only when true is
// returned.
bool ParseDecimal(std::string_view text, CodePage& number) {
    if (text.empty() || text.size() > 5) return false;
    number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + static_cast<CodePage>(c - '0');
    }
    return true;
}

}  // namespace

// Works on a lower-cased copy cut at the first separator: "zh_TW" becomes "zh_tw", language "zh",
// subtags "tw", and gives 950. Without a separator the cut at npos keeps the whole code.
CodePage AnsiCodePageForLanguage(std::string_view isoLanguage) {
    std::string code = Lower(isoLanguage);
    std::size_t separator = code.find_first_of("_-");
    std::string language = code.substr(0, separator);
    if (language == "zh") {
        return ChineseCodePage(separator == std::string::npos ? std::string_view()
                                                              : std::string_view(code).substr(separator + 1));
    }
    // Whole codes are compared, so the three-letter entries need no special order in the table.
    for (const LanguageCodePage& entry : kLanguageCodePages) {
        if (language == entry.language) return entry.codePage;
    }
    return 1252;
}

// A well-formed number is not enough: "1200" parses but is not supported, and so gives none, as
// the empty text does.
std::optional<CodePage> SupportedCodePageNamed(std::string_view text) {
    CodePage number = 0;
    if (ParseDecimal(text, number) && IsSupportedCodePage(number)) return number;
    return std::nullopt;
}

// An override that is malformed or unsupported is passed over without an error and the locale
// decides. The language table holds no 65001, so UTF-8 can be chosen here only through the
// override.
CodePage ChooseAnsiCodePage(std::string_view codePageOverride, std::string_view localeName) {
    if (const auto named = SupportedCodePageNamed(codePageOverride)) return *named;
    return AnsiCodePageForLanguage(LanguageAndRegionOfLocaleName(localeName));
}

// The conversions rely on these three groups being complete and separate: what is neither 65001
// nor single-byte is handled there as double-byte.
bool IsSupportedCodePage(CodePage cp) {
    return cp == kCodePageUtf8 || codepage_detail::IsSingleByteCodePage(cp) ||
           codepage_detail::IsDoubleByteCodePage(cp);
}

// In 932 the gap from 0xA0 to 0xDF belongs to bytes that stand alone, such as the half-width
// katakana; the other three pages have one unbroken range.
bool IsLeadByte(unsigned char byte, CodePage cp) {
    switch (cp) {
        case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:
        case 949:
        case 950: return byte >= 0x81 && byte <= 0xFE;
        default: return false;
    }
}

// The result is at least 1 on every path, so a loop that steps by it moves on even over ill-formed
// bytes. The second byte is not checked with IsTrailByte, unlike in the conversion to UTF-16: in
// 932 the bytes 0x81 0x20 are one step here but two units there.
std::size_t CharLengthAt(std::string_view text, std::size_t pos, CodePage cp) {
    if (pos >= text.size()) return 1;
    if (cp == kCodePageUtf8) {
        char32_t ignored = 0;
        std::size_t length = codepage_detail::DecodeUtf8At(text, pos, ignored);
        return length == 0 ? 1 : length;
    }
    if (pos + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[pos]), cp)) return 2;
    return 1;
}

namespace codepage_detail {

bool IsSingleByteCodePage(CodePage cp) { return cp == 874 || (cp >= 1250 && cp <= 1258); }

bool IsDoubleByteCodePage(CodePage cp) { return cp == 932 || cp == 936 || cp == 949 || cp == 950; }

// These ranges reach into ASCII: 0x5C, the backslash, can be the second byte of a character in
// 932, 936 and 950. A search for such a byte must therefore step by character and not by byte.
bool IsTrailByte(unsigned char byte, CodePage cp) {
    switch (cp) {
        case 932: return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
        case 936: return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
        case 949:
            return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) || (byte >= 0x81 && byte <= 0xFE);
        case 950: return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
        default: return false;
    }
}

// The form "CP" plus decimal digits matters beyond iconv, as the Windows converter reads the
// number back out of it. There is no name for 65001, which is converted without a
// CodePageConverter.
const char* IconvName(CodePage cp) {
    switch (cp) {
        case 874: return "CP874";
        case 932: return "CP932";
        case 936: return "CP936";
        case 949: return "CP949";
        case 950: return "CP950";
        case 1250: return "CP1250";
        case 1251: return "CP1251";
        case 1252: return "CP1252";
        case 1253: return "CP1253";
        case 1254: return "CP1254";
        case 1255: return "CP1255";
        case 1256: return "CP1256";
        case 1257: return "CP1257";
        case 1258: return "CP1258";
        default: return nullptr;
    }
}

}  // namespace codepage_detail
}  // namespace autorun
