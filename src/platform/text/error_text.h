#pragma once
// The text of the error box: the message with a full stop appended when its last character
// sorts above "." (so "... value" gets one and "... (x)" does not).
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

namespace autorun {

std::string ErrorBoxText(std::string_view message, CodePage cp);

}  // namespace autorun
