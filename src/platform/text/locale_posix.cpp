// The locale data of the C library, read without changing the process's own locale.
#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "platform/text/locale.h"

namespace autorun {

char DecimalSeparatorOfLocale(const std::string& localeName) {
    if (localeName.empty()) return '.';
    const locale_t locale = newlocale(LC_NUMERIC_MASK, localeName.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    const char separator = radix != nullptr && std::strlen(radix) == 1 ? radix[0] : '.';
    freelocale(locale);
    return separator;
}

}  // namespace autorun
