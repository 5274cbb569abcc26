/*
 * Turns the launcher's colour values and font descriptions into GDI colours, brushes and fonts;
 * the fonts sit in one table shared by the process, so a GdiFont is just a borrowed handle.
 */
#include "ui/win32/gdi.h"

#include <map>
#include <tuple>

#include "view/display_scale.h"

namespace autorun {

COLORREF ResolveColor(TColor color) {
    if (color < 0) {
        // The low byte is the system colour index: 0x8000000F gives 15.
        const int index = color & 0xFF;
        return index <= COLOR_MENUBAR ? GetSysColor(index) : RGB(0, 0, 0);
    }
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

void FillSolid(HDC dc, const RECT& rect, TColor color) {
    const HBRUSH brush = CreateSolidBrush(ResolveColor(color));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

GdiFont::GdiFont(const FontSpec& spec, double factor) {
    const bool scaled = factor != kUnscaled;
    const int height = ScaledLength(spec.height, factor);
    static std::map<std::tuple<int, bool, int, bool>, HFONT> fonts;
    // The scaled flag belongs to the key, since equal heights can need different faces. A failed
    // creation leaves null here and is tried again next time.
    HFONT& font = fonts[std::make_tuple(height, spec.bold, spec.charset, scaled)];
    if (font == nullptr) {
        font = CreateFontA(-height, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           static_cast<DWORD>(spec.charset), scaled ? OUT_TT_PRECIS : OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                           scaled ? "Microsoft Sans Serif" : "MS Sans Serif");
    }
    font_ = font;
}

}  // namespace autorun
