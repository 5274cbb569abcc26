/*
 * Draws its label from ANSI bytes kept in text_, and presses on Enter as well as on the keys
 * FocusButton handles. The label depends on both text and character set, so a change of either
 * decodes the kept bytes again through ShowText.
 */
#include "ui/fltk/dialog_button.h"

#include <FL/Fl.H>

#include "view/display_scale.h"
#include "view/font_spec.h"
#include "ui/fltk/fltk_style.h"
#include "ui/fltk/visible_text.h"
#include "ui/fltk/face_guard.h"
#include "ui/fltk/x11/key_events.h"

namespace autorun {

DialogButton::DialogButton(int x, int y, int w, int h, const FontSpec& font, double scale)
    : FocusButton(x, y, w, h, scale),
      font_{ScaledLength(font.height, scale), font.bold, font.charset, font.ansiCodePage} {
    labelsize(font_.height);
    // Replaces the character set that came with the font by the default one, and sets the label
    // face, which nothing above has done.
    ApplyCharset(kDefaultCharset);
}

void DialogButton::SetText(const std::string& ansi) {
    text_ = ansi;
    ShowText();
}

void DialogButton::ApplyCharset(int charset) {
    font_.charset = charset;
    labelfont(FltkFace(font_));
    ShowText();
}

void DialogButton::ShowText() {
    copy_label(std::string(CutUtf8(AnsiToUtf8(text_, TextCodePage(font_)))).c_str());
    redraw();
}

int DialogButton::handle(int event) {
    return HandleGuarded([this, event] { return HandleEvent(event); });
}

int DialogButton::HandleEvent(int event) {
    const bool ownKey =
        event == FL_KEYBOARD && Fl::focus() == this && !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META));
    const bool enter = ownKey && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
    // A key held down since before the dialog came (the one that opened it) presses nothing.
    if ((enter || (ownKey && Fl::event_key() == ' ')) && CurrentKeyPress().autoRepeat) return 1;
    // A fresh space press goes on to FocusButton too; only Enter is turned into a callback here.
    if (!enter) return FocusButton::handle(event);
    do_callback();
    return 1;
}

}  // namespace autorun
