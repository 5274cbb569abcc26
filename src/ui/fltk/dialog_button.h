#pragma once
// A dialog's push button: "MS Sans Serif" 11 px (times the dialog's scale) regular in the
// dialog's character set, text in ANSI bytes, its focus mark scaled with the dialog. Enter and
// the space bar press it while it has the keyboard focus; it is neither a default nor a cancel
// button, so no other key presses it.
#include <string>

#include "ui/fltk/focus_button.h"
#include "view/font_spec.h"

namespace autorun {

class DialogButton : public FocusButton {
public:
    DialogButton(int x, int y, int w, int h, const FontSpec& font, double scale = 1.0);

    void SetText(const std::string& ansi);
    const std::string& Text() const { return text_; }

    // Sets the character set of the button's font; its other font properties stay.
    void ApplyCharset(int charset);
    int Charset() const { return font_.charset; }

    int handle(int event) override;
    int HandleEvent(int event);

private:
    void ShowText();

    std::string text_;
    FontSpec font_;
};

}  // namespace autorun
