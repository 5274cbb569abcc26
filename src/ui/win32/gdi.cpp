#include "ui/win32/gdi.h"

#include <utility>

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

GdiFont::GdiFont(const FontSpec& spec)
    : font_(CreateFontA(-spec.height, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                        static_cast<DWORD>(spec.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif")) {}

GdiFont::~GdiFont() {
    if (font_ != nullptr) DeleteObject(font_);
}

GdiFont::GdiFont(GdiFont&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}

GdiFont& GdiFont::operator=(GdiFont&& other) noexcept {
    if (this != &other) {
        if (font_ != nullptr) DeleteObject(font_);
        font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
}

}  // namespace autorun
