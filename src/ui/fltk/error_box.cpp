/*
 * Turns an error's ANSI message into UTF-8 once, so that the trace event and the message box carry
 * the same text.
 */
#include "ui/fltk/error_box.h"

#include "platform/text/error_text.h"
#include "platform/trace.h"
#include "view/font_spec.h"
#include "ui/fltk/message_box.h"

namespace autorun {

// Code page 932 is Japanese Shift-JIS.
int MessageBoxCharset(CodePage cp) { return cp == 932 ? kShiftJisCharset : kDefaultCharset; }

void ShowErrorBox(const std::string& applicationTitle, const std::string& message, CodePage cp) {
    const std::string text = AnsiToUtf8(ErrorBoxText(message, cp), cp);
    Trace::Event("error", {{"text", text}});
    ShowMessageBox(AnsiToUtf8(applicationTitle, cp), text, MessageIcon::Stop, MessageBoxCharset(cp));
}

}  // namespace autorun
