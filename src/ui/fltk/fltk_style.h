#pragma once
// The launcher's fonts and colours as FLTK draws them.
#include <FL/Enumerations.H>

#include "view/font_spec.h"
#include "view/tcolor.h"

namespace autorun {

// The FLTK face for a font (registers the faces with FLTK on first use).
Fl_Font FltkFace(const FontSpec& font);

// The colour as FLTK draws it.
Fl_Color ResolveColor(TColor color);

}  // namespace autorun
