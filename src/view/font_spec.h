#pragma once
// The launcher's fonts. Windows' "MS Sans Serif" is drawn with DejaVu Sans at the same pixel
// height and weight; a font with character set 128 (Shift-JIS) is drawn with IPAGothic and
// its bytes are decoded as code page 932. Each face measures text with its own toolkit: one
// measure serves layout and width fitting.
#include "platform/text/codepage.h"
#include "platform/text/languages.h"

namespace autorun {

struct FontSpec {
    int height = 11;  // character height in pixels
    bool bold = false;
    int charset = kDefaultCharset;
    CodePage ansiCodePage = 1252;  // the launcher's ANSI code page, in which its texts are written
};

// The fonts of the window and its dialogs: bold for buttons, headings and messages, regular for
// the description and the dialogs' buttons.
FontSpec BoldWindowFont(CodePage cp);
FontSpec RegularWindowFont(CodePage cp);

// The code page in which a control with this font decodes its bytes: a language's own
// character set decodes in that language's code page (128, Shift-JIS, in 932), the default
// set in the ANSI code page.
CodePage TextCodePage(const FontSpec& font);

}  // namespace autorun
