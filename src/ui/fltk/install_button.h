#pragma once
// TInstallButton: the launcher's flat, self-drawn menu button. A blue border (1 pixel at the
// left and top, 2 at the right and bottom), a filled body, one line of centred text that takes
// the highlight colour under the pointer and moves one pixel right and down while held. It
// sizes itself to its text and carries a caption and a tooltip (what it runs is the
// controller's). On a dense screen its scale multiplies every one of those pixels and the
// font's height; its position and size stay what it is given.
//
// It has no window of its own and never takes the toolkit's keyboard focus: the window moves a
// focus of its own among its buttons, shows it with the focus mark and presses the focused
// button by key. It paints every pixel of its rectangle. A new button belongs to no group, whatever group is being built: place it with
// group->add(). Without a parent it neither lays out nor draws. Texts (caption, tooltip,
// action, file name) are bytes in the ANSI code page.
#include <FL/Fl_Widget.H>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "launcher/form_model.h"
#include "view/button_layout.h"
#include "view/font_spec.h"
#include "view/tcolor.h"

namespace autorun {

class TInstallButton : public Fl_Widget, public ButtonTarget {
public:
    // In the button's own pixels, (0, 0) being its top-left corner.
    struct TRect {
        std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool Empty() const { return Right <= Left || Bottom <= Top; }
        bool operator==(const TRect& o) const {
            return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
        }
    };
    using Handler = std::function<void(TInstallButton& sender)>;

    // 39 x 27 pixels at (0, 0), visible, empty caption, no parent.
    TInstallButton();

    // Caption: a different text lays out (without drawing) and repaints; the same text does nothing.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& ansi) override;

    // Tooltip text, shown while ShowHint is set (it is by default).
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& ansi) override;
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    // Font and text colour: every change lays out (without drawing) and repaints.
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font);
    void SetFontCharset(int charset);
    void SetFontColor(TColor color);

    // Pixels of body above and below the text; a different value lays out and repaints.
    std::int32_t TextMargin() const { return textMargin_; }
    void SetTextMargin(std::int32_t margin);

    // Screen pixels per design pixel (1, 1.25, ... 4); takes effect at the next layout.
    double Scale() const { return scale_; }
    void SetScale(double scale) { scale_ = scale; }

    // Stored only: they take effect at the next layout or paint.
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align) { align_ = align; }
    std::int32_t MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(std::int32_t width) { maxWidth_ = width; }
    TColor Color() const { return color_; }
    void SetColor(TColor color) override { color_ = color; }
    TColor HighlightColor() const { return highlightColor_; }
    void SetHighlightColor(TColor color) override { highlightColor_ = color; }

    // Moves the button to a configured position (times its scale), repainting what it uncovers.
    void SetLeft(std::int32_t left) override;
    void SetTop(std::int32_t top) override;
    void Hide() override { hide(); }

    // Left press and release inside; raised before the release is handled, so a long action
    // run from here sees (and shows) the button still pressed.
    void SetOnClick(Handler handler) { onClick_ = std::move(handler); }
    // Raised after the pointer has entered or left the button, once it has been repainted.
    void SetOnTracking(Handler handler) { onTracking_ = std::move(handler); }

    // The dotted focus mark inside the body; off, the button looks as it always did.
    bool FocusMark() const { return focusMark_; }
    void SetFocusMark(bool shown);

    // A press by key: drawn pressed, the click raised (the same as the pointer's, so a long
    // action shows the button pressed meanwhile), then drawn released.
    void PressByKey();

    bool Hovered() const { return hovered_; }
    bool Held() const { return held_; }
    bool Pressed() const { return pressed_; }
    const TRect& TextRect() const { return textRect_; }

    // MaxWidth := the text's width in the button's font + 26, so that text lies 13 pixels
    // from each side (times the scale). Neither lays out nor draws.
    void FitWidthToText(const std::string& ansi) override;

    // Places the caption and sizes the button (see install_button.cpp); with draw set, the
    // button is painted at once, before this returns.
    void LayoutText(bool draw);

    // Draws the button on the current drawing surface.
    void Paint();

    void draw() override;
    int handle(int event) override;
    int HandleEvent(int event);

private:
    std::string CaptionUtf8() const;
    TextExtent MeasureOneLine(const std::string& utf8) const;
    void SelectFont() const;
    void SetBounds(int left, int top, int width, int height);
    void MoveTo(int left, int top);
    bool RaiseClick();
    void PaintNow();
    void PaintFocusMark();
    int Scaled(int pixels) const;
    void Invalidate() { redraw(); }
    void ApplyTooltip();

    void PointerEntered();
    void PointerLeft();
    void PointerPressed();
    void PointerMoved();
    void PointerReleased();
    bool PointerInside() const;
    bool ReachesButton() const;

    // Own fields.
    TAlign align_ = alLeft;
    bool hovered_ = false;
    bool held_ = false;
    bool pressed_ = false;
    bool focusMark_ = false;
    TRect textRect_;
    TColor highlightColor_ = clBlue;
    std::int32_t textMargin_ = kButtonTextMargin;
    Handler onTracking_;
    TColor color_ = clBlack;
    std::int32_t maxWidth_ = 5;
    double scale_ = 1.0;

    // What the platform's control base keeps.
    std::string caption_;
    std::string hint_;
    std::string hintUtf8_;  // FLTK keeps the tooltip's pointer
    bool showHint_ = true;
    FontSpec font_;
    TColor fontColor_ = clWindowText;
    Handler onClick_;

    // Pointer tracking of the press being held.
    bool leftPress_ = false;   // the press is a left press: it captures the pointer
    bool clickArmed_ = false;  // a left single press: its release inside is a click
};

}  // namespace autorun
