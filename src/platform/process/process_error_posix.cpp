/*
 * Turns an errno value into the C library's text, with trailing blanks, full stops and control
 * characters trimmed, or an empty string for an unknown code.
 */
#include <cstring>

#include "platform/process/process_launch.h"

namespace autorun {

std::string SysErrorMessage(SystemError error) {
    if (strerrordesc_np(error) == nullptr) return {};  // a code without a text
    char buffer[256];
    std::string text = strerror_r(error, buffer, sizeof buffer);
    while (!text.empty()) {
        const unsigned char last = static_cast<unsigned char>(text.back());
        if (last != ' ' && last != '.' && last >= 0x20 && last != 0x7F) break;
        text.pop_back();
    }
    return text;
}

}  // namespace autorun
