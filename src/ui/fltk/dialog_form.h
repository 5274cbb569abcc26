#pragma once
// What the four message dialogs share: a fixed 450 x 333 client area with the dialog picture
// behind everything, a caption with the close button only, the message label and the modal
// result.
#include <FL/Fl_Double_Window.H>

#include <cstdint>
#include <string>

#include "launcher/launcher_face.h"
#include "ui/fltk/dialog_button.h"
#include "ui/fltk/dialog_message.h"
#include "ui/fltk/x11/window_geometry.h"

namespace autorun {

class PictureBox;

class DialogForm : public Fl_Double_Window {
public:
    static constexpr int kClientWidth = 450;
    static constexpr int kClientHeight = 333;

    PictureBox* bgImage;
    MessageLabel* MessageText = nullptr;

    // Sets the character set of the dialog's text controls (the message and the buttons).
    virtual void ApplyCharset(int charset) = 0;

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

protected:
    // Texts are ANSI bytes in `ansiCodePage`.
    explicit DialogForm(CodePage ansiCodePage);

    // Runs once, at the end of the derived dialog's constructor.
    void FormCreate();

    // The button that has the focus when the dialog is shown for the first time.
    void SetFirstFocus(DialogButton* button) { focusOnShow_ = button; }

    MessageLabel* AddMessage(int y, int height);
    DialogButton* AddButton(int x, Fl_Callback* click);

private:
    static void WindowCallback(Fl_Widget* window, void*);
    void ShowPlaced();

    CodePage ansiCodePage_;
    DialogResult modalResult_ = DialogResult::NoResult;
    Fl_Widget* focusOnShow_ = nullptr;
    FrameExtents frame_;
};

}  // namespace autorun
