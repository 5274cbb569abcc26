#pragma once
// The one error type of the launcher: its message is the text the user sees.
#include <exception>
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

// The text a user sees for an error that reached the boundary: an Error's message; "Out of
// memory" for a failed allocation (std::bad_alloc, and std::length_error, which a container
// throws for a size it cannot even request); what() for anything else.
std::string UserMessage(const std::exception& error);

}  // namespace autorun
