// Upper-casing on Windows: the system's CharUpperBuffA for texts in the system's single-byte
// ANSI code page (it folds that code page's letters as Windows does); the launcher's own
// tables for other code pages, and for double-byte ones, where only ASCII letters change and
// a second byte is never touched.
#include <windows.h>
#undef AnsiUpper  // an old name of CharUpperA; here it is the launcher's own

#include "platform/text/codepage_internal.h"

namespace autorun {

std::string AnsiUpper(std::string_view text, CodePage cp) {
    if (cp != AnsiCodePage() || !codepage_detail::IsSingleByteCodePage(cp) || text.empty()) {
        return codepage_detail::TableUpper(text, cp);
    }
    std::string upper(text);
    CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

}  // namespace autorun
