#pragma once
// The user's language, as the launcher reads it once at start.
#include <cstdint>
#include <string>
#include <string_view>

namespace autorun {

// ISO 639 language code (lower case, e.g. "de") of the first non-empty of LC_ALL,
// LC_MESSAGES and LANG; empty when none is set or the locale is "C" or "POSIX".
std::string LocaleLanguageCode();

// The locale name the language comes from: the first non-empty of LC_ALL, LC_MESSAGES and
// LANG, as set (e.g. "ja_JP.UTF-8"); empty when none is set.
std::string LocaleNameFromEnvironment();
std::string FirstNonEmptyLocaleName(const char* lcAll, const char* lcMessages, const char* lang);

// The decimal separator of the user's numbers: on Windows the user locale's (LOCALE_SDECIMAL);
// elsewhere that of the locale named by the first non-empty of LC_ALL, LC_NUMERIC and LANG, as
// the system's locale data defines it.
char UserDecimalSeparator();

// A locale's decimal separator; "." for "C", for a locale the system does not have, and for
// a separator of more than one byte. (POSIX only: Windows has no locale names of this kind.)
char DecimalSeparatorOfLocale(const std::string& localeName);

// Parts of a locale name "language[_REGION][.codeset][@modifier]", lower case: the language
// ("ja" for "ja_JP.UTF-8") and the language with its region ("zh_tw" for "zh_TW.Big5").
// Both are empty for "C", "POSIX" (also with a codeset, "C.UTF-8") and for names whose
// language is not two or three letters.
std::string LanguageCodeOfLocaleName(std::string_view localeName);
std::string LanguageAndRegionOfLocaleName(std::string_view localeName);

// The Windows primary language number of an ISO 639 code (de 7, en 9, es 10, fr 12,
// ja 17, pt 22, ...); 0 for an empty or unknown code.
std::uint16_t PrimaryLanguageForCode(std::string_view isoLanguage);

// The primary language of the user's locale, read once at first call: 0 becomes 9 (English).
// On Windows the thread locale's (GetThreadLocale); elsewhere the locale variables' above.
std::uint16_t ThreadPrimaryLanguage();

}  // namespace autorun
