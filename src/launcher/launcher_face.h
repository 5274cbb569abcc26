#pragma once
// What a window system gives the launcher's controller: the main window with its two pages
// (configured by the model through FormTarget), the four message dialogs and message boxes. The
// FLTK window implements it on Linux, the Win32 window on Windows; tests use a recording fake.
// Texts are ANSI bytes in the state's code page. A face's wait for a started program (its
// windows keep painting) is a function of its own, which main hands to the controller.
#include <optional>
#include <string>

#include "actions/launcher_host.h"
#include "launcher/form_model.h"
#include "view/dialog_plan.h"
#include "view/window_plan.h"

namespace autorun {

// The window's plan has a slot for every menu button the configuration names.
static_assert(kMenuSlotCount == kMenuButtonCount);

// The values of OKButtonText, RetryButtonText and CancelButtonText, read once at start-up.
struct DialogButtonTexts {
    std::string ok;
    std::string retry;
    std::string cancel;
};

enum class MessageIcon { Plain, Stop };

class LauncherFace : public LauncherView {
public:
    virtual ~LauncherFace() = default;

    // The window and its controls as the model configures them.
    virtual FormTarget& Form() = 0;

    // Makes the four dialogs (before the configuration is loaded: its character set applies
    // to them); the view's CloseDialogs destroys them again.
    virtual void CreateDialogs() = 0;

    // Shows a dialog and returns its modal result once it has closed; the delay dialog shows
    // for `seconds` without handling input and answers NoResult, and so does every dialog once the
    // dialogs have been destroyed.
    virtual DialogResult ShowDialog(DialogKind kind, const std::string& title, const std::string& text,
                                    const DialogButtonTexts& buttons, int seconds) = 0;

    // A modal message box with one OK button.
    virtual void ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) = 0;

    // The font character set of the window, its controls and the dialogs.
    virtual void ApplyCharset(int charset) = 0;

    virtual void BringPageToFront(Page page) = 0;
};

}  // namespace autorun
