// The process's language and ANSI code page on POSIX: from the locale variables, as locale.h
// and codepage.h describe.
#include <cstdlib>

#include "platform/text/codepage.h"
#include "platform/text/languages.h"
#include "platform/text/locale.h"

namespace autorun {

CodePage AnsiCodePage() {
    static const CodePage codePage = [] {
        if (const auto named = CodePageOverride()) return *named;
        return ChooseAnsiCodePage("", LocaleNameFromEnvironment());
    }();
    return codePage;
}

std::uint16_t ThreadPrimaryLanguage() {
    static const std::uint16_t language = [] {
        const std::uint16_t number = PrimaryLanguageForCode(LocaleLanguageCode());
        return number == 0 ? std::uint16_t{9} : number;
    }();
    return language;
}

char UserDecimalSeparator() {
    return DecimalSeparatorOfLocale(
        FirstNonEmptyLocaleName(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG")));
}

}  // namespace autorun
