#include "ui/fltk/install_button.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "platform/text/codepage.h"
#include "view/keyboard_focus.h"
#include "ui/fltk/x11/xsettings.h"
#include "ui/fltk/fltk_style.h"
#include "ui/fltk/visible_text.h"
#include "ui/fltk/face_guard.h"
#include "view/display_scale.h"
#include "view/placement.h"

namespace autorun {

namespace {

// The border colour is fixed: it follows neither Color nor HighlightColor.
constexpr TColor kBorderColor = clBlue;

}  // namespace

TInstallButton::TInstallButton() : Fl_Widget(0, 0, kButtonDefaultWidth, kButtonDefaultHeight) {
    // FLTK adds every new widget to the group being built; this button waits to be placed.
    if (Fl_Group* group = parent()) group->remove(this);
    box(FL_NO_BOX);
    clear_visible_focus();
    WatchLeftPresses();
}

// --- Properties -------------------------------------------------------------------------

void TInstallButton::SetLeft(std::int32_t left) { MoveTo(ScaledLength(left, scale_), y()); }
void TInstallButton::SetTop(std::int32_t top) { MoveTo(x(), ScaledLength(top, scale_)); }

void TInstallButton::MoveTo(int left, int top) {
    if (Fl_Window* shownIn = window()) shownIn->damage(FL_DAMAGE_ALL, x(), y(), w(), h());
    resize(left, top, w(), h());
    redraw();
}

void TInstallButton::SetCaption(const std::string& ansi) {
    if (ansi == caption_) return;
    caption_ = ansi;
    LayoutText(false);
    Invalidate();
}

void TInstallButton::SetHint(const std::string& ansi) {
    hint_ = ansi;
    hintUtf8_ = std::string(CutUtf8(AnsiToUtf8(ansi, font_.ansiCodePage)));
    ApplyTooltip();
}

void TInstallButton::SetShowHint(bool show) {
    showHint_ = show;
    ApplyTooltip();
}

void TInstallButton::ApplyTooltip() { tooltip(showHint_ && !hintUtf8_.empty() ? hintUtf8_.c_str() : nullptr); }

void TInstallButton::SetFont(const FontSpec& font) {
    font_ = font;
    LayoutText(false);
    Invalidate();
}

void TInstallButton::SetFontCharset(int charset) {
    FontSpec font = font_;
    font.charset = charset;
    SetFont(font);
}

void TInstallButton::SetFontColor(TColor color) {
    fontColor_ = color;
    LayoutText(false);
    Invalidate();
}

void TInstallButton::SetTextMargin(std::int32_t margin) {
    if (margin == textMargin_) return;
    textMargin_ = margin;
    LayoutText(false);
    Invalidate();
}

// --- Measuring and layout ---------------------------------------------------------------

std::string TInstallButton::CaptionUtf8() const { return AnsiToUtf8(caption_, TextCodePage(font_)); }

int TInstallButton::Scaled(int pixels) const { return ScaledLength(pixels, scale_); }

void TInstallButton::SelectFont() const {
    fl_open_display();  // Xft needs the display to open a font
    fl_font(FltkFace(font_), Scaled(font_.height));
}

// One measure for layout and width fitting: the advance width of the line and the font's
// line height (ascent + descent).
TextExtent TInstallButton::MeasureOneLine(const std::string& utf8) const {
    SelectFont();
    TextExtent size;
    size.width = static_cast<int>(std::lround(fl_width(utf8.c_str(), static_cast<int>(utf8.size()))));
    size.height = fl_height();
    return size;
}

void TInstallButton::FitWidthToText(const std::string& ansi) {
    const std::string utf8 = AnsiToUtf8(ansi, TextCodePage(font_));
    // No window is wider than the largest side: a wider button would not be seen.
    maxWidth_ = FittedButtonWidth(MeasureOneLine(utf8).width, scale_);
}

void TInstallButton::LayoutText(bool draw) {
    if (!parent()) return;
    ButtonLayoutIn in;
    in.bounds = EdgeRect{x(), y(), x() + w(), y() + h()};
    if (!caption_.empty()) in.caption = MeasureOneLine(CaptionUtf8());
    in.fittedWidth = maxWidth_;
    in.textMargin = textMargin_;
    in.align = align_;
    in.pressed = pressed_;
    in.scale = scale_;
    const ButtonLayoutOut out = LayOutButton(in);
    SetBounds(out.bounds.left, out.bounds.top, out.bounds.right - out.bounds.left, out.bounds.bottom - out.bounds.top);
    textRect_ = TRect{out.text.left, out.text.top, out.text.right, out.text.bottom};
    if (draw) PaintNow();
}

void TInstallButton::SetBounds(int left, int top, int width, int height) {
    if (left == x() && top == y() && width == w() && height == h()) return;
    // The button only paints its own rectangle: have the window repaint what it uncovers.
    if (Fl_Window* win = window()) win->damage(FL_DAMAGE_ALL, x(), y(), w(), h());
    Fl_Widget::resize(left, top, width, height);
}

// --- Painting ---------------------------------------------------------------------------

void TInstallButton::draw() {
    DrawGuarded([this] { Paint(); });
}

void TInstallButton::Paint() {
    if (!parent() || w() <= 0 || h() <= 0) return;
    const ClipScope clip(x(), y(), w(), h());
    fl_rectf(x(), y(), w(), h(), ResolveColor(kBorderColor));
    // The body leaves one border column/row at the left and top, two at the right and bottom
    // (times the scale).
    const int near = Scaled(1);
    const int far = Scaled(2);
    if (w() > near + far && h() > near + far) {
        fl_rectf(x() + near, y() + near, w() - near - far, h() - near - far, ResolveColor(color_));
    }
    if (!textRect_.Empty()) {
        SelectFont();
        fl_color(ResolveColor(hovered_ ? highlightColor_ : fontColor_));
        const std::string text = CaptionUtf8();
        const int baseline = y() + textRect_.Top + fl_height() - fl_descent();
        DrawVisibleText(text, x() + textRect_.Left, baseline);
    }
    if (focusMark_) PaintFocusMark();
}

// The dots of the focus mark: single pixels at scale 1; on a dense screen the same pattern
// laid out on a grid of scaled pixels, each dot a square of that size.
void TInstallButton::PaintFocusMark() {
    fl_color(ResolveColor(fontColor_));
    const int dot = Scaled(1);
    if (dot == 1) {
        CallFocusDots(w(), h(), [this](int dx, int dy) { fl_point(x() + dx, y() + dy); });
        return;
    }
    CallFocusDots(w() / dot, h() / dot,
                  [this, dot](int dx, int dy) { fl_rectf(x() + dx * dot, y() + dy * dot, dot, dot); });
}

// Draws the button now rather than at the next event-loop pass: a click may start a long
// action, and the button must be seen pressed meanwhile. Drawing goes through FLTK's damage
// so that a double-buffered window's back buffer stays current too.
void TInstallButton::PaintNow() {
    if (!parent()) return;
    redraw();
    Fl::flush();
}

// --- Keyboard ---------------------------------------------------------------------------

void TInstallButton::SetFocusMark(bool shown) {
    if (shown == focusMark_) return;
    focusMark_ = shown;
    Invalidate();
}

// Raises the click; false when the button did not live through it (its window was closed).
bool TInstallButton::RaiseClick() {
    if (!onClick_) return true;
    Fl_Widget_Tracker alive(this);
    onClick_(*this);
    return !alive.deleted();
}

void TInstallButton::PressByKey() {
    held_ = true;
    pressed_ = true;
    LayoutText(true);
    if (!RaiseClick()) return;
    pressed_ = false;
    held_ = false;
    LayoutText(true);
}

// --- Pointer ----------------------------------------------------------------------------

int TInstallButton::handle(int event) {
    return HandleGuarded([this, event] { return HandleEvent(event); });
}

int TInstallButton::HandleEvent(int event) {
    switch (event) {
        case FL_ENTER: PointerEntered(); return 1;  // makes this button FLTK's "below mouse" widget: leave follows
        case FL_LEAVE: PointerLeft(); return 1;
        case FL_PUSH:
            if (Fl::event_button() > FL_RIGHT_MOUSE) return 0;
            PointerPressed();
            return 1;  // FLTK then sends the drags and the release here
        case FL_DRAG:
        case FL_MOVE: PointerMoved(); return 1;
        case FL_RELEASE: PointerReleased(); return 1;
        default: return Fl_Widget::handle(event);
    }
}

bool TInstallButton::PointerInside() const {
    const int px = Fl::event_x() - x();
    const int py = Fl::event_y() - y();
    return px >= 0 && px < w() && py >= 0 && py < h();
}

// Only a left press captures the pointer. FLTK hands every press's drags and release to the
// button; those of a right or middle press count only while the pointer is over it.
bool TInstallButton::ReachesButton() const { return leftPress_ || PointerInside(); }

void TInstallButton::PointerEntered() {
    if (hovered_) return;
    hovered_ = true;
    PaintNow();
    if (onTracking_) onTracking_(*this);
}

void TInstallButton::PointerLeft() {
    if (!hovered_) return;
    hovered_ = false;
    PaintNow();
    if (onTracking_) onTracking_(*this);
}

void TInstallButton::PointerPressed() {
    if (Fl::event_button() == FL_LEFT_MOUSE) {
        leftPress_ = true;
        // The second press of a double click, as the desktop times it, raises no click.
        clickArmed_ = !LeftPressIsDoubleClick();
    }
    held_ = true;
    pressed_ = true;
    LayoutText(true);
}

void TInstallButton::PointerMoved() {
    const bool inside = PointerInside();
    if (held_ && ReachesButton() && inside != pressed_) {
        pressed_ = inside;
        LayoutText(true);
    }
    // While a press is held FLTK reports no entry or exit; the button still follows them.
    if (Fl::pushed() == this && inside != hovered_) {
        if (inside) {
            PointerEntered();
        } else {
            PointerLeft();
        }
    }
}

void TInstallButton::PointerReleased() {
    if (!ReachesButton()) return;
    if (Fl::event_button() == FL_LEFT_MOUSE) {
        const bool click = clickArmed_ && PointerInside();
        leftPress_ = false;
        clickArmed_ = false;
        if (click && !RaiseClick()) return;
    }
    pressed_ = false;
    held_ = false;
    LayoutText(true);
}

}  // namespace autorun
