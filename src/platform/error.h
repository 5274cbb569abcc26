#pragma once
// The one error type of the launcher: its message is the text the user sees.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

namespace autorun {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The text of the error box: the message with a full stop appended when its last character
// sorts above "." (so "... value" gets one and "... (x)" does not).
std::string ErrorBoxText(std::string_view message, CodePage cp);

}  // namespace autorun
