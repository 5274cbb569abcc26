#pragma once
// The launcher's message dialogs, one class for the four kinds: the information dialog (a
// message and OK), the two choices (OK/Cancel, whose message stands ten pixels higher, and
// Retry/Cancel) and the timed notice (a taller message, no buttons, shown without modality).
// Each is a window of its own with a fixed 450 x 333 client area, the dialog picture behind
// everything, a caption with the close button only, the message label and its push buttons.
// On a dense screen every length and font height is multiplied by the scale factor, the text
// is drawn at that size and the picture is the double-size one from a factor of 1.5 on.
#include <FL/Fl_Double_Window.H>

#include <string>
#include <utility>
#include <vector>

#include "launcher/launcher_face.h"
#include "ui/fltk/dialog_button.h"
#include "ui/fltk/dialog_message.h"
#include "ui/fltk/x11/window_geometry.h"
#include "view/dialog_plan.h"

namespace autorun {

class PictureBox;

class TDialogForm : public Fl_Double_Window {
public:
    // Texts are ANSI bytes in `ansiCodePage`. The character set of the text controls is taken
    // from the thread locale's language (128 for Japanese, else 1) until ApplyCharset. `scale`
    // is the main window's factor (1 below 1.25).
    TDialogForm(DialogKind kind, CodePage ansiCodePage, double scale = 1.0);

    double Scale() const { return scale_; }

    PictureBox* bgImage = nullptr;
    MessageLabel* MessageText = nullptr;

    // The button that answers `result` (OK, Retry or Cancel), or null when the kind has none.
    DialogButton* Button(DialogResult result) const;

    // Sets the character set of the dialog's text controls (the message and the buttons).
    void ApplyCharset(int charset);

    // Places the dialog by the screen rule, sets the caption, message and button texts (ANSI
    // bytes) and shows it: modally for the three with buttons, returning the modal result (OK
    // for the information dialog's button, Retry, Cancel also for closing); for the timed
    // notice, draws it, blocks for `seconds` without handling any event (input stays queued and
    // is handled afterwards, in order), hides it and returns NoResult. Zero or a negative
    // number of seconds hides the notice at once.
    DialogResult Show(const std::string& title, const std::string& text, const DialogButtonTexts& buttons, int seconds);

    // Caption from ANSI bytes (the caption keeps the default character set).
    void SetCaption(const std::string& ansi);

    DialogResult ModalResult() const { return modalResult_; }
    void SetModalResult(DialogResult result) { modalResult_ = result; }

    // Puts the dialog where the placement rule wants it; also before it is shown.
    void Place();

    // Shows the dialog in front of the launcher's windows, which take no input meanwhile, and
    // handles events until the modal result is nonzero; then hides it and returns the result.
    DialogResult ShowModal();

    // Shows the dialog without modality and waits until it is drawn on the screen.
    void ShowDrawn();

private:
    int Scaled(int pixels) const;
    void AddButton(const DialogButtonPlan& plan, const FontSpec& font);
    void SetButtonTexts(const DialogButtonTexts& texts);
    static void ButtonClicked(Fl_Widget* button, void* dialog);
    static void WindowCallback(Fl_Widget* window, void*);
    void ShowPlaced();

    CodePage ansiCodePage_;
    double scale_;
    std::vector<std::pair<DialogButton*, DialogResult>> buttons_;  // in tab order
    DialogResult modalResult_ = DialogResult::NoResult;
    Fl_Widget* focusOnShow_ = nullptr;
    FrameExtents frame_;
};

}  // namespace autorun
