// The user's language from the POSIX locale variables, as a Windows primary language number.
#include "platform/text/locale.h"

#include <cstdlib>

namespace autorun {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Folds ASCII letters only, so the result does not depend on the C library's current locale as
// tolower's would.
char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "language[_REGION]" of a locale name, lower case, without codeset and modifier.
std::string LanguageAndRegion(std::string_view name) {
    // Without a "." or "@" the search gives npos and substr keeps the whole name.
    name = name.substr(0, name.find_first_of(".@"));
    std::string result;
    // A hyphen becomes an underscore so that the callers' split at "_" also works for "pt-BR",
    // which turns into "pt_br".
    for (char c : name) result += c == '-' ? '_' : LowerLetter(c);
    return result;
}

// Several codes may share one number, as "hr", "sr" and "bs" do with 0x1A, so a number does not
// lead back to a single code.
struct LanguageNumber {
    const char* code;
    std::uint16_t number;
};

// Windows' primary language identifiers (LANG_*) of the languages with an ISO 639 code.
constexpr LanguageNumber kPrimaryLanguages[] = {
    {"ar", 0x01},  {"bg", 0x02},  {"ca", 0x03},  {"zh", 0x04},  {"cs", 0x05},  {"da", 0x06},  {"de", 0x07},
    {"el", 0x08},  {"en", 0x09},  {"es", 0x0A},  {"fi", 0x0B},  {"fr", 0x0C},  {"he", 0x0D},  {"iw", 0x0D},
    {"hu", 0x0E},  {"is", 0x0F},  {"it", 0x10},  {"ja", 0x11},  {"ko", 0x12},  {"nl", 0x13},  {"no", 0x14},
    {"nb", 0x14},  {"nn", 0x14},  {"pl", 0x15},  {"pt", 0x16},  {"rm", 0x17},  {"ro", 0x18},  {"ru", 0x19},
    {"hr", 0x1A},  {"sr", 0x1A},  {"bs", 0x1A},  {"sk", 0x1B},  {"sq", 0x1C},  {"sv", 0x1D},  {"th", 0x1E},
    {"tr", 0x1F},  {"ur", 0x20},  {"id", 0x21},  {"in", 0x21},  {"uk", 0x22},  {"be", 0x23},  {"sl", 0x24},
    {"et", 0x25},  {"lv", 0x26},  {"lt", 0x27},  {"tg", 0x28},  {"fa", 0x29},  {"vi", 0x2A},  {"hy", 0x2B},
    {"az", 0x2C},  {"eu", 0x2D},  {"hsb", 0x2E}, {"dsb", 0x2E}, {"mk", 0x2F},  {"st", 0x30},  {"ts", 0x31},
    {"tn", 0x32},  {"xh", 0x34},  {"zu", 0x35},  {"af", 0x36},  {"ka", 0x37},  {"fo", 0x38},  {"hi", 0x39},
    {"mt", 0x3A},  {"se", 0x3B},  {"smn", 0x3B}, {"sma", 0x3B}, {"smj", 0x3B}, {"sms", 0x3B}, {"ga", 0x3C},
    {"ms", 0x3E},  {"kk", 0x3F},  {"ky", 0x40},  {"sw", 0x41},  {"tk", 0x42},  {"uz", 0x43},  {"tt", 0x44},
    {"bn", 0x45},  {"pa", 0x46},  {"gu", 0x47},  {"or", 0x48},  {"ta", 0x49},  {"te", 0x4A},  {"kn", 0x4B},
    {"ml", 0x4C},  {"as", 0x4D},  {"mr", 0x4E},  {"sa", 0x4F},  {"mn", 0x50},  {"bo", 0x51},  {"cy", 0x52},
    {"km", 0x53},  {"lo", 0x54},  {"my", 0x55},  {"gl", 0x56},  {"kok", 0x57}, {"mni", 0x58}, {"sd", 0x59},
    {"syr", 0x5A}, {"si", 0x5B},  {"chr", 0x5C}, {"iu", 0x5D},  {"am", 0x5E},  {"tzm", 0x5F}, {"ks", 0x60},
    {"ne", 0x61},  {"fy", 0x62},  {"ps", 0x63},  {"fil", 0x64}, {"dv", 0x65},  {"ff", 0x67},  {"ha", 0x68},
    {"yo", 0x6A},  {"quz", 0x6B}, {"nso", 0x6C}, {"ba", 0x6D},  {"lb", 0x6E},  {"kl", 0x6F},  {"ig", 0x70},
    {"ti", 0x73},  {"haw", 0x75}, {"ii", 0x78},  {"arn", 0x7A}, {"moh", 0x7C}, {"br", 0x7E},  {"ug", 0x80},
    {"mi", 0x81},  {"oc", 0x82},  {"co", 0x83},  {"gsw", 0x84}, {"sah", 0x85}, {"quc", 0x86}, {"rw", 0x87},
    {"wo", 0x88},  {"prs", 0x8C}, {"gd", 0x91},  {"ckb", 0x92},
};

}  // namespace

// The order of the list is the precedence. A variable set to the empty string is passed over like
// an unset one, for which getenv gives null.
std::string FirstNonEmptyLocaleName(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* name : {lcAll, lcMessages, lang}) {
        if (name != nullptr && *name != '\0') return name;
    }
    return std::string();
}

std::string LocaleNameFromEnvironment() {
    return FirstNonEmptyLocaleName(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string LanguageAndRegionOfLocaleName(std::string_view localeName) {
    std::string result = LanguageAndRegion(localeName);
    // When there is no region, find gives npos and the whole result is taken as the language.
    const std::string language = result.substr(0, result.find('_'));
    // The length test rejects "C" (one letter) and "POSIX" (five), and it must come first because
    // it guards the indexing after it. Only the language is checked; whatever follows the
    // underscore is returned as it came, in lower case.
    const bool validLanguage = (language.size() == 2 || language.size() == 3) && IsLetter(language[0]) &&
                               IsLetter(language[1]) && (language.size() == 2 || IsLetter(language[2]));
    return validLanguage ? result : std::string();
}

// "zh_TW.Big5" becomes "zh_tw" and then "zh". A rejected name arrives here as an empty string and
// stays empty.
std::string LanguageCodeOfLocaleName(std::string_view localeName) {
    const std::string languageAndRegion = LanguageAndRegionOfLocaleName(localeName);
    return languageAndRegion.substr(0, languageAndRegion.find('_'));
}

std::string LocaleLanguageCode() { return LanguageCodeOfLocaleName(LocaleNameFromEnvironment()); }

// The comparison is exact and the table is in lower case, so "DE" finds nothing; codes from
// LanguageCodeOfLocaleName are already folded. No row holds 0, which leaves that value free to
// mean unknown.
std::uint16_t PrimaryLanguageForCode(std::string_view isoLanguage) {
    for (const LanguageNumber& entry : kPrimaryLanguages) {
        if (isoLanguage == entry.code) return entry.number;
    }
    return 0;
}

}  // namespace autorun
