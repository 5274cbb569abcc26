#pragma once
// The launcher's error box: the error's message, with a full stop appended where it needs one,
// under a stop icon, with one OK button and the application's title as caption. Every error
// raised while the window is created or an event is handled ends up here; the launcher then
// goes on.
#include <string>

#include "platform/text/codepage.h"

namespace autorun {

// Shows the error box modally and writes the "error" trace event with the text as shown.
// Title and message are ANSI bytes in code page `cp`.
void ShowErrorBox(const std::string& applicationTitle, const std::string& message, CodePage cp);

// The character set the system's message boxes draw with for an ANSI code page.
int MessageBoxCharset(CodePage cp);

}  // namespace autorun
