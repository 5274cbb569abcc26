#pragma once
// TInstallButton: the launcher's self-drawn button. It has no window of its own: it is a
// rectangle of its parent window, which paints it and hands it the pointer's events. It draws
// a blue border (1 pixel left and top, 2 right and bottom), a body in its colour and one line
// of centred text, sizes itself to its text, shows the text in its highlight colour under the
// pointer and one pixel right and down while held. Positions and sizes are given in configured
// pixels; on a dense screen the button multiplies them, its border, margins and font height by
// the window's scale factor (Bounds and the pointer's events are in screen pixels).
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "launcher/form_model.h"
#include "ui/win32/gdi.h"
#include "view/button_layout.h"
#include "view/tcolor.h"

namespace autorun {

class TInstallButton : public ButtonTarget {
public:
    explicit TInstallButton(HWND parent);

    // Placement in the parent's client coordinates, in configured pixels; moving does not lay
    // the text out again.
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(std::int32_t left) override;
    void SetTop(std::int32_t top) override;
    // The factor of the parent window's screen: the button measures and lays itself out anew.
    void SetScale(double factor);
    void Hide() override { SetVisible(false); }
    RECT Bounds() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Whether the button's page is in front: a button behind the other page draws nothing.
    void SetPageInFront(bool inFront) { pageInFront_ = inFront; }

    // Laid out (without drawing) and invalidated when the text really changes.
    void SetCaption(const std::string& text) override;
    const std::string& Caption() const { return caption_; }
    void SetFont(const FontSpec& font);
    void SetFontCharset(int charset);
    void SetFontColor(TColor color) { fontColor_ = color; }
    // Stored only: they take effect at the next layout or paint.
    void SetColor(TColor color) override { color_ = color; }
    void SetHighlightColor(TColor color) override { highlightColor_ = color; }
    void SetAlign(TAlign align) { align_ = align; }
    void SetHint(const std::string& hint) override;
    const std::string& Hint() const { return hint_; }

    // MaxWidth := the text's width in the font + 26.
    void FitWidthToText(const std::string& text) override;
    void SetOnClick(std::function<void()> onClick) { onClick_ = std::move(onClick); }

    // Paints into `dc`, whose origin is the parent's client origin.
    void Paint(HDC dc) const;

    // Pointer events, in the parent's client coordinates.
    bool Contains(int x, int y) const;
    void MouseEnter();
    void MouseLeave();
    void MouseDown();                    // any button; the parent captures the pointer for the left
    void MouseMove(int x, int y);        // while held
    void MouseUp(bool leftClickInside);  // raises the click first when asked
    bool Hovered() const { return hovered_; }
    bool Held() const { return held_; }

    // The dotted focus mark inside the body; off, the button looks as it always did.
    bool FocusMark() const { return focusMark_; }
    void SetFocusMark(bool shown);
    // A press by key: drawn pressed, the click raised (the same as the pointer's, so a long
    // action shows the button pressed meanwhile), then drawn released.
    void PressByKey();

    const RECT& TextRect() const { return textRect_; }

private:
    void LayoutText(bool draw);
    void FitWidth();
    int Scaled(int pixels) const;
    SIZE MeasureText(const std::string& text) const;
    void PaintNow();
    void PaintCaption(HDC dc) const;
    void PaintFocusMark(HDC dc) const;
    void Invalidate() const;

    HWND parent_;
    double scale_ = 1.0;
    RECT configured_{0, 0, kButtonDefaultWidth, kButtonDefaultHeight};  // the placement as given, in configured pixels
    int left_ = 0, top_ = 0, width_ = kButtonDefaultWidth, height_ = kButtonDefaultHeight;
    bool visible_ = true;
    bool pageInFront_ = true;
    std::string caption_;
    std::string hint_;
    FontSpec fontSpec_{};  // at the configured height
    GdiFont font_;
    TColor fontColor_ = clBlack;
    TAlign align_ = alLeft;
    bool hovered_ = false;
    bool held_ = false;
    bool pressed_ = false;
    bool focusMark_ = false;
    RECT textRect_{0, 0, 0, 0};
    TColor highlightColor_ = 0xFF0000;
    TColor color_ = 0;
    int maxWidth_ = 5;
    std::optional<std::string> fitText_;  // what the width was last fitted to
    std::function<void()> onClick_;
};

}  // namespace autorun
