/*
 * Keeps one button's placement, text and pointer state and draws it on the parent window. The
 * placement is stored both in configured and in screen pixels; LayoutText measures the caption,
 * lets LayOutButton decide the final bounds and text rectangle, and Paint draws from those
 * results. Changes of text, font or visibility only invalidate the parent, while pointer and key
 * presses draw at once through PaintNow. A newly fitted width takes effect only at the next
 * LayoutText.
 */
#include "ui/win32/install_button.h"

#include <algorithm>
#include <cmath>

#include "ui/win32/shown_text.h"
#include "view/display_scale.h"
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
    // The order of the members matters: dc_ is initialised before previous_, whose initialiser
    // selects the font into it.
    HWND window_;
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace

TInstallButton::TInstallButton(HWND parent) : parent_(parent), font_(fontSpec_) {}

int TInstallButton::Scaled(int pixels) const { return ScaledLength(pixels, scale_); }

void TInstallButton::SetBounds(int left, int top, int width, int height) {
    // LayoutText may later change the screen values but not this rectangle, so SetScale can start
    // from it again without piling up rounding.
    configured_ = RECT{left, top, left + width, top + height};
    left_ = Scaled(left);
    top_ = Scaled(top);
    width_ = Scaled(width);
    height_ = Scaled(height);
}

void TInstallButton::SetLeft(std::int32_t left) {
    // The whole rectangle shifts, so its width stays: 100..180 moved to 120 becomes 120..200.
    OffsetRect(&configured_, left - configured_.left, 0);
    left_ = Scaled(left);
}

void TInstallButton::SetTop(std::int32_t top) {
    OffsetRect(&configured_, 0, top - configured_.top);
    top_ = Scaled(top);
}

// The configured placement at the new factor, then the text measured in the new font and laid
// out as the configuration's calls did it (the width fitted, right-aligned buttons anchored).
void TInstallButton::SetScale(double factor) {
    if (factor == scale_) return;
    // The old rectangle needs repainting too, since the button may move or shrink; the call at the
    // end covers the new one.
    Invalidate();
    scale_ = factor;
    SetBounds(configured_.left, configured_.top, configured_.right - configured_.left,
              configured_.bottom - configured_.top);
    // The font comes first because FitWidth measures with it, and LayoutText then uses the fitted
    // width.
    font_ = GdiFont(fontSpec_, scale_);
    FitWidth();
    LayoutText(false);
    Invalidate();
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
    font_ = GdiFont(font, scale_);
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
    // DT_CALCRECT draws nothing and sets the rectangle to the size of the line. As in
    // PaintCaption, "&" counts as a mnemonic mark, so the measured and the drawn width agree.
    DrawTextA(dc.get(), text.c_str(), static_cast<int>(text.size()), &rect, DT_CALCRECT | DT_SINGLELINE);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// No window is wider than the largest side: a wider button would not be seen.
void TInstallButton::FitWidthToText(const std::string& text) {
    fitText_ = ShownText(text);
    FitWidth();
}

void TInstallButton::FitWidth() {
    // Until a text has been given, maxWidth_ keeps its initial value. The kept text lets SetScale
    // measure it again in the new font.
    if (!fitText_) return;
    maxWidth_ = FittedButtonWidth(static_cast<int>(MeasureText(*fitText_).cx), scale_);
}

void TInstallButton::LayoutText(bool draw) {
    ButtonLayoutIn in;
    in.bounds = EdgeRect{left_, top_, left_ + width_, top_ + height_};
    if (!caption_.empty()) {
        const SIZE text = MeasureText(caption_);
        in.caption = TextExtent{static_cast<int>(text.cx), static_cast<int>(text.cy)};
    }
    in.fittedWidth = maxWidth_;
    in.align = align_;
    in.pressed = pressed_;
    in.scale = scale_;
    const ButtonLayoutOut out = LayOutButton(in);
    left_ = out.bounds.left;
    top_ = out.bounds.top;
    width_ = out.bounds.right - out.bounds.left;
    height_ = out.bounds.bottom - out.bounds.top;
    textRect_ = RECT{out.text.left, out.text.top, out.text.right, out.text.bottom};
    if (draw) PaintNow();
}

void TInstallButton::Paint(HDC dc) const {
    if (!visible_) return;
    const RECT outer = Bounds();
    FillSolid(dc, outer, kBorderColor);
    // FillRect leaves out the right and bottom edges: a button 100 wide at 0 gets its body on
    // pixels 1 to 97, and 0, 98 and 99 stay blue.
    FillSolid(dc, RECT{left_ + Scaled(1), top_ + Scaled(1), left_ + width_ - Scaled(2), top_ + height_ - Scaled(2)},
              color_);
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
    // The clip region set above cuts the text at the button's edge, so DT_NOCLIP only lets it run
    // past its own rectangle.
    DrawTextA(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text, DT_SINGLELINE | DT_NOCLIP);
    RestoreDC(dc, saved);
}

// Over the face and the text, as the system draws its own focus rectangle.
void TInstallButton::PaintFocusMark(HDC dc) const {
    if (!focusMark_) return;
    const COLORREF color = ResolveColor(fontColor_);
    if (scale_ == 1.0) {
        CallFocusDots(width_, height_, [&](int x, int y) { SetPixelV(dc, left_ + x, top_ + y, color); });
        return;
    }
    // The mark of the button's configured size, each dot a scaled square, inside the scaled border.
    const int width = static_cast<int>(std::lround(width_ / scale_));
    // Back to configured pixels: 45 at a factor of 1.5 gives 30.
    const int height = static_cast<int>(std::lround(height_ / scale_));
    CallFocusDots(width, height, [&](int x, int y) {
        // Each square ends where the next dot's would start, so neighbours meet without a gap or
        // an overlap despite rounding.
        FillSolid(dc, RECT{left_ + Scaled(x), top_ + Scaled(y), left_ + Scaled(x + 1), top_ + Scaled(y + 1)},
                  fontColor_);
    });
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
    // GDI batches its calls; without the flush the pressed look could wait in the batch while the
    // click's action runs.
    GdiFlush();
}

void TInstallButton::Invalidate() const {
    const RECT bounds = Bounds();
    InvalidateRect(parent_, &bounds, FALSE);
}

bool TInstallButton::Contains(int x, int y) const {
    // The right and bottom edges are outside, so two buttons side by side never both claim a
    // point.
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
    // Redrawn only when the pointer crosses the edge, not at each move.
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
