#include "ui/win32/install_button.h"

#include <algorithm>

#include "ui/win32/shown_text.h"
#include "view/keyboard_focus.h"
#include "view/placement.h"

namespace autorun {

namespace {

constexpr TColor kBorderColor = 0xFF0000;  // pure blue, whatever the button's colours

// A device context of the parent with the button's font selected, for measuring.
class MeasuringDc {
public:
    MeasuringDc(HWND window, HFONT font) : window_(window), dc_(GetDC(window)), previous_(SelectObject(dc_, font)) {}
    ~MeasuringDc() {
        SelectObject(dc_, previous_);
        ReleaseDC(window_, dc_);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace

TInstallButton::TInstallButton(HWND parent) : parent_(parent), font_(fontSpec_) {}

void TInstallButton::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void TInstallButton::SetVisible(bool visible) {
    if (visible_ == visible) return;
    Invalidate();
    visible_ = visible;
}

void TInstallButton::SetHint(const std::string& hint) { hint_ = ShownText(hint); }

void TInstallButton::SetCaption(const std::string& whole) {
    const std::string text = ShownText(whole);
    if (text == caption_) return;
    caption_ = text;
    LayoutText(false);
    Invalidate();
}

void TInstallButton::SetFont(const FontSpec& font) {
    fontSpec_ = font;
    font_ = GdiFont(font);
    LayoutText(false);
    Invalidate();
}

void TInstallButton::SetFontCharset(int charset) {
    FontSpec font = fontSpec_;
    font.charset = charset;
    SetFont(font);
}

SIZE TInstallButton::MeasureText(const std::string& text) const {
    const MeasuringDc dc(parent_, font_.get());
    RECT rect{0, 0, width_, height_};
    DrawTextA(dc.get(), text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_SINGLELINE);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// No window is wider than the largest side: a wider button would not be seen.
void TInstallButton::FitWidthToText(const std::string& text) {
    maxWidth_ = std::min(static_cast<int>(MeasureText(ShownText(text)).cx) + 26, kLargestWindowSide);
}

void TInstallButton::LayoutText(bool draw) {
    const int right = left_ + width_;
    const int bottom = top_ + height_;
    textRect_ = RECT{0, 0, width_, height_};
    if (!caption_.empty()) {
        const SIZE text = MeasureText(caption_);
        height_ = 2 * textMargin_ + text.cy;
        width_ = maxWidth_;
        if (align_ == alRight) {
            left_ = right - width_;
            top_ = bottom - height_;
        }
        const int dx = (width_ - text.cx) / 2;
        const int dy = (height_ - text.cy) / 2;
        textRect_ = RECT{dx, dy, dx + text.cx, dy + text.cy};
        if (pressed_) OffsetRect(&textRect_, 1, 1);
    }
    if (draw) PaintNow();
}

void TInstallButton::Paint(HDC dc) const {
    if (!visible_) return;
    const RECT outer = Bounds();
    FillSolid(dc, outer, kBorderColor);
    FillSolid(dc, RECT{left_ + 1, top_ + 1, left_ + width_ - 2, top_ + height_ - 2}, color_);
    if (textRect_.right > textRect_.left && textRect_.bottom > textRect_.top) PaintCaption(dc);
    PaintFocusMark(dc);
}

void TInstallButton::PaintCaption(HDC dc) const {
    const RECT outer = Bounds();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, outer.left, outer.top, outer.right, outer.bottom);
    SelectObject(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ResolveColor(hovered_ ? highlightColor_ : fontColor_));
    RECT text = textRect_;
    OffsetRect(&text, left_, top_);
    DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text, DT_SINGLELINE | DT_NOCLIP);
    RestoreDC(dc, saved);
}

// Over the face and the text, as the system draws its own focus rectangle.
void TInstallButton::PaintFocusMark(HDC dc) const {
    if (!focusMark_) return;
    const COLORREF color = ResolveColor(fontColor_);
    CallFocusDots(width_, height_, [&](int x, int y) { SetPixelV(dc, left_ + x, top_ + y, color); });
}

void TInstallButton::SetFocusMark(bool shown) {
    if (shown == focusMark_) return;
    focusMark_ = shown;
    Invalidate();
}

void TInstallButton::PressByKey() {
    held_ = true;
    pressed_ = true;
    LayoutText(true);
    if (onClick_) onClick_();
    pressed_ = false;
    held_ = false;
    LayoutText(true);
}

// Drawn at once, not at the next paint cycle: the feedback of a press must show before a
// long action starts.
void TInstallButton::PaintNow() {
    if (!visible_ || !pageInFront_) return;
    const HDC dc = GetDC(parent_);
    Paint(dc);
    ReleaseDC(parent_, dc);
    GdiFlush();
}

void TInstallButton::Invalidate() const {
    const RECT bounds = Bounds();
    InvalidateRect(parent_, &bounds, FALSE);
}

bool TInstallButton::Contains(int x, int y) const {
    return visible_ && pageInFront_ && x >= left_ && x < left_ + width_ && y >= top_ && y < top_ + height_;
}

void TInstallButton::MouseEnter() {
    hovered_ = true;
    PaintNow();
}

void TInstallButton::MouseLeave() {
    hovered_ = false;
    PaintNow();
}

void TInstallButton::MouseDown() {
    held_ = true;
    pressed_ = true;
    LayoutText(true);
}

void TInstallButton::MouseMove(int x, int y) {
    if (!held_) return;
    const bool inside = x >= left_ && x < left_ + width_ && y >= top_ && y < top_ + height_;
    if (inside == pressed_) return;
    pressed_ = inside;
    LayoutText(true);
}

void TInstallButton::MouseUp(bool leftClickInside) {
    if (leftClickInside && onClick_) onClick_();
    pressed_ = false;
    held_ = false;
    LayoutText(true);
}

}  // namespace autorun
