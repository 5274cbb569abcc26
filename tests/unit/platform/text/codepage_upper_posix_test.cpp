// The code pages' upper-casing against the C library's Unicode tables (POSIX; the Windows
// tests hold the same check against the system's CharUpperW).
#include <gtest/gtest.h>

#include <locale.h>
#include <wctype.h>

#include "platform/text/codepage.h"
#include "platform/text/codepage_internal.h"

namespace autorun {
namespace {

// The built-in upper-case mapping agrees with the C library's Unicode tables on every letter
// a single-byte code page holds.
TEST(UnicodeUpper, AgreesWithTheCLibraryOnEverySingleByteCharacter) {
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8 == static_cast<locale_t>(nullptr)) GTEST_SKIP() << "no C.UTF-8 locale";
    for (CodePage cp : {874u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u}) {
        const auto& table = codepage_detail::SingleByteTableFor(cp);
        for (char16_t c : table.toUnicode) {
            if (codepage_detail::IsEscapedByte(c)) continue;
            const auto expected = static_cast<char16_t>(towupper_l(static_cast<wint_t>(c), utf8));
            EXPECT_EQ(static_cast<unsigned>(codepage_detail::UnicodeUpper(c)), static_cast<unsigned>(expected))
                << "U+" << std::hex << static_cast<unsigned>(c) << " cp " << std::dec << cp;
        }
    }
    freelocale(utf8);
}

}  // namespace
}  // namespace autorun
