#pragma once
// The launcher's fonts. Windows' "MS Sans Serif" is drawn with DejaVu Sans at the same pixel
// height and weight; a font with character set 128 (Shift-JIS) is drawn with IPAGothic and
// its bytes are decoded as code page 932. Text is measured with FLTK (fl_width/fl_height):
// one measure serves layout and width fitting.
#include <FL/Enumerations.H>

#include "platform/codepage.h"

namespace autorun {

constexpr int kDefaultCharset = 1;
constexpr int kShiftJisCharset = 128;

struct FontSpec {
    int height = 11;        // character height in pixels
    bool bold = false;
    int charset = kDefaultCharset;
};

// The FLTK face for a font (registers the faces with FLTK on first use).
Fl_Font FltkFace(const FontSpec& font);

// The code page in which a control with this character set decodes its bytes:
// 932 for character set 128, otherwise the ANSI code page.
CodePage TextCodePage(int charset);

}  // namespace autorun
