/*
 * Cuts a text by walking it from the start, because whether a byte leads a pair depends on the
 * bytes before it.
 */
#include "ui/win32/shown_text.h"

#include <windows.h>

namespace autorun {

std::string ShownText(std::string_view ansi, std::size_t bytes) {
    if (ansi.size() <= bytes) return std::string(ansi);
    std::size_t end = 0;
    while (end < ansi.size()) {
        // A lead byte that ends the text has no partner and counts as one byte.
        const std::size_t length = IsDBCSLeadByte(static_cast<BYTE>(ansi[end])) && end + 1 < ansi.size() ? 2 : 1;
        if (end + length > bytes) break;
        end += length;
    }
    return std::string(ansi.substr(0, end));
}

}  // namespace autorun
