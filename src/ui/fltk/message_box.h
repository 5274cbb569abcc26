#pragma once
// The plain modal message box: a caption, an optional stop icon, the text (left-aligned,
// wrapped, its line breaks kept) and one OK button. Enter, Escape, the OK button and the
// window manager's close all close it. It is sized to its text and centred on the screen; on a
// dense screen its font, icon, button and margins are multiplied by the scale factor.
#include <FL/Fl_Double_Window.H>

#include <string>

#include "launcher/launcher_face.h"
#include "platform/text/codepage.h"

class Fl_Button;

namespace autorun {

class MessageBox : public Fl_Double_Window {
public:
    // Texts in UTF-8; the font is the Japanese face for character set 128. `scale` is the main
    // window's factor (1 below 1.25).
    MessageBox(const std::string& caption, const std::string& text, MessageIcon icon, int charset, double scale = 1.0);
    ~MessageBox() override;

    const std::string& Text() const { return text_; }
    MessageIcon Icon() const { return icon_; }
    Fl_Button& OkButton() { return *ok_; }

    // Shows the box in front of the launcher's windows (which take no input meanwhile) and
    // returns when it has been closed.
    void ShowModal();

private:
    std::string caption_;
    std::string text_;
    MessageIcon icon_;
    Fl_Button* ok_ = nullptr;
};

// The character set the system's message boxes draw with for an ANSI code page.
int MessageBoxCharset(CodePage cp);

// Shows a message box and returns when it has been closed.
void ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon, int charset,
                    double scale = 1.0);

}  // namespace autorun
