#pragma once
// The user's language, as the launcher reads it once at start.
#include <cstdint>
#include <string>
#include <string_view>

namespace autorun {

// ISO 639 language code (lower case, e.g. "de") of the first non-empty of LC_ALL,
// LC_MESSAGES and LANG; empty when none is set or the locale is "C" or "POSIX".
std::string LocaleLanguageCode();

// The Windows primary language number of an ISO 639 code (de 7, en 9, es 10, fr 12,
// ja 17, pt 22, ...); 0 for an empty or unknown code.
std::uint16_t PrimaryLanguageForCode(std::string_view isoLanguage);

// The primary language of the user's locale, read once at first call: 0 becomes 9 (English).
std::uint16_t ThreadPrimaryLanguage();

}  // namespace autorun
