// The code pages' upper-casing tables against the system's own (CharUpperW), and AnsiUpper
// against CharUpperBuffA in the process's code page.
#include <windows.h>
#undef AnsiUpper  // an old name of CharUpperA; here it is the launcher's own

#include <gtest/gtest.h>

#include <string>

#include "platform/text/codepage.h"
#include "platform/text/codepage_internal.h"

namespace autorun {
namespace {

// Three letters the tables fold as the C library does and Windows leaves as they are: the
// micro sign, the final sigma and the dotless i. In the system's ANSI code page the Windows
// launcher upper-cases with CharUpperBuffA, so Windows' rule holds there.
TEST(UnicodeUpper, AgreesWithTheSystemOnEverySingleByteCharacterButThree) {
    const std::u16string windowsKeeps = u"\u00B5\u03C2\u0131";
    for (char16_t c : windowsKeeps) {
        wchar_t text[2] = {static_cast<wchar_t>(c), 0};
        CharUpperW(text);
        EXPECT_EQ(static_cast<unsigned>(text[0]), static_cast<unsigned>(c));
    }
    for (CodePage cp : {874u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u}) {
        const auto& table = codepage_detail::SingleByteTableFor(cp);
        for (char16_t c : table.toUnicode) {
            if (codepage_detail::IsEscapedByte(c) || windowsKeeps.find(c) != std::u16string::npos) continue;
            wchar_t text[2] = {static_cast<wchar_t>(c), 0};
            CharUpperW(text);
            EXPECT_EQ(static_cast<unsigned>(codepage_detail::UnicodeUpper(c)), static_cast<unsigned>(text[0]))
                << "U+" << std::hex << static_cast<unsigned>(c) << " cp " << std::dec << cp;
        }
    }
}

TEST(AnsiUpper, AgreesWithCharUpperBuffAInTheProcessCodePage) {
    const CodePage cp = AnsiCodePage();
    std::string text;
    for (unsigned byte = 1; byte < 256; ++byte) {
        if (!IsLeadByte(static_cast<unsigned char>(byte), cp)) text += static_cast<char>(byte);
    }
    std::string system = text;
    CharUpperBuffA(system.data(), static_cast<DWORD>(system.size()));
    EXPECT_EQ(AnsiUpper(text, cp), system) << "code page " << cp;
}

}  // namespace
}  // namespace autorun
