#pragma once
// GDI helpers of the Win32 face: the launcher's colours and fonts as GDI objects, owned.
#include <windows.h>

#include "view/design_rect.h"
#include "view/font_spec.h"
#include "view/tcolor.h"

namespace autorun {

// A design rectangle as a RECT (still in design pixels).
inline RECT RectOf(const DesignRect& r) { return RECT{r.left, r.top, r.right(), r.bottom()}; }

// A colour value as GDI paints it: system colours through GetSysColor (an index the system
// does not know gives black), others as their RGB bytes.
COLORREF ResolveColor(TColor color);

// Fills a rectangle with a solid colour; like every GDI fill it covers the left and top edges
// but not the right and bottom ones.
void FillSolid(HDC dc, const RECT& rect, TColor color);

// A GDI font: "MS Sans Serif" at the font's character height (negative lfHeight: the em
// height in pixels), weight and character set. On a dense screen (a factor other than 1) the
// height is multiplied and the face is its outline successor "Microsoft Sans Serif": the
// bitmap face comes in a few sizes only. Japanese (character set 128) gets the system's
// font mapper, which picks a face that has the characters. Fonts are made once per height,
// weight and character set and kept for the life of the process (a handful: creating one
// costs more than the launcher's first paint can spare).
class GdiFont {
public:
    GdiFont() = default;
    explicit GdiFont(const FontSpec& spec, double factor = 1.0);
    HFONT get() const { return font_; }

private:
    HFONT font_ = nullptr;
};

// Selects a GDI object into a device context for the life of the object.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedObject() { SelectObject(dc_, previous_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace autorun
