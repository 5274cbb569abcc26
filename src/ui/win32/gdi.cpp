#include "ui/win32/gdi.h"

#include <map>
#include <tuple>

#include "view/display_scale.h"

namespace autorun {

COLORREF ResolveColor(TColor color) {
    if (color < 0) {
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

FontSpec ScaledFont(FontSpec spec, double factor) {
    spec.height = ScaledLength(spec.height, factor);
    return spec;
}

GdiFont::GdiFont(const FontSpec& spec) {
    static std::map<std::tuple<int, bool, int>, HFONT> fonts;
    HFONT& font = fonts[std::make_tuple(spec.height, spec.bold, spec.charset)];
    if (font == nullptr) {
        font = CreateFontA(-spec.height, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           static_cast<DWORD>(spec.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    }
    font_ = font;
}

}  // namespace autorun
