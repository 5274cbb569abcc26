// The process's language and ANSI code page on Windows: the thread locale and the system's
// ANSI code page, read once.
#include <windows.h>

#include "platform/text/codepage.h"
#include "platform/text/locale.h"

namespace autorun {

// A code page the conversions do not know (a system set to some other ANSI code page) is read
// as 1252, the code page of most media.
CodePage AnsiCodePage() {
    static const CodePage codePage = [] {
        const CodePage system = GetACP();
        return IsSupportedCodePage(system) ? system : CodePage{1252};
    }();
    return codePage;
}

std::uint16_t ThreadPrimaryLanguage() {
    static const std::uint16_t language = [] {
        const auto number = static_cast<std::uint16_t>(PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())));
        return number == 0 ? std::uint16_t{9} : number;
    }();
    return language;
}

// A separator of more than one byte reads as ".", as on POSIX.
char UserDecimalSeparator() {
    char separator[8] = {};
    const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
    return length == 2 ? separator[0] : '.';
}

}  // namespace autorun
