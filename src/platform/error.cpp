/*
 * Turns exceptions into the text of the error box.
 */
#include "platform/error.h"

#include <new>

namespace autorun {

std::string ErrorBoxText(std::string_view message, CodePage cp) {
    std::string text(message);
    if (text.empty()) return text;
    std::size_t last = 0;
    // Steps by whole characters, so a double-byte character is judged by its lead byte; the
    // unsigned cast below makes bytes from 0x80 up sort above ".".
    for (std::size_t pos = 0; pos < text.size(); pos += CharLengthAt(text, pos, cp)) last = pos;
    if (static_cast<unsigned char>(text[last]) > '.') text += '.';
    return text;
}

std::string UserMessage(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error)) {
        return "Out of memory";
    }
    return error.what();
}

}  // namespace autorun
