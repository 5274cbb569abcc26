#include "platform/error.h"

namespace autorun {

std::string ErrorBoxText(std::string_view message, CodePage cp) {
    std::string text(message);
    if (text.empty()) return text;
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLengthAt(text, pos, cp)) last = pos;
    if (static_cast<unsigned char>(text[last]) > '.') text += '.';
    return text;
}

}  // namespace autorun
