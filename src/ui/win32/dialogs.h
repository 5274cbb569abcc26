#pragma once
// The four message dialogs: the information dialog (OK), the OK/Cancel dialog, the
// Retry/Cancel dialog and the timed notice. Each is a window of its own, owned by the main
// window: a fixed dialog frame around a 450 x 333 client area that shows the dialog picture,
// a centred bold message (DrawTextA: word wrap, tabs, "&" mnemonics) and its push buttons.
// They answer the registered "QueryCancelAutoPlay" message with 1. On a dense screen every size,
// place and font height is multiplied by the main window's scale factor. A screen reader hears
// a dialog named by its title, its message and its buttons; it is told when the dialog opens
// and closes and where the focus goes, and its press on a button is the same as Enter's.
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher_face.h"
#include "platform/text/codepage.h"
#include "ui/win32/gdi.h"
#include "ui/win32/jpeg_picture.h"
#include "ui/win32/reader_accessible.h"
#include "view/dialog_plan.h"

namespace autorun {

class TDialogForm : private ReaderSource {
public:
    static constexpr const char* kWindowClass = "TDialogForm";

    // Registers the AutoPlay message and sets the character set from the thread locale's
    // language (128 for Japanese, else 1). The window is made when the dialog is first shown
    // (Show throws Error when it cannot be made). Its texts are ANSI text of code page `cp`.
    TDialogForm(DialogKind kind, HWND owner, const JpegPicture& picture, CodePage cp);
    ~TDialogForm() override;
    TDialogForm(const TDialogForm&) = delete;
    TDialogForm& operator=(const TDialogForm&) = delete;

    void ApplyCharset(int charset);
    // The main window's factor and its screen's density (for the frame); the picture given at
    // construction is the one decoded for that factor.
    void SetScale(double factor, UINT dpi);

    // Places the dialog by the screen rule, sets the texts and shows it: modally for the three
    // with buttons (returns the modal result: OK 1, Cancel 2 also for closing, Retry 4), or
    // for `seconds` without handling input for the timed notice (returns NoResult).
    DialogResult Show(const std::string& title, const std::string& text, const DialogButtonTexts& buttons, int seconds);

    // The window procedure of the class.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Button {
        HWND handle = nullptr;
        DialogResult result = DialogResult::NoResult;
        DesignRect bounds;
        std::string text;
    };
    // Posted by a reader's press: click the button at index wParam once the client's call has
    // returned.
    static constexpr UINT kReaderPressMessage = WM_APP + 1;

    void CreateWindowOnce();
    void Layout();
    int Scaled(int pixels) const;
    void AddButton(const DialogButtonPlan& plan);
    void SetButtonTexts(const DialogButtonTexts& texts);
    void Place();
    DialogResult RunModal();
    void ShowTimed(int seconds);
    void Paint();
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    RECT ScaledMessageRect() const;
    void AnnounceFocusMoves(HWND& announced);

    // ReaderSource.
    ReaderNode ReaderTree() const override;
    void ReaderPress(const ReaderNode& node) override;

    HWND owner_;
    const JpegPicture& picture_;
    CodePage cp_;
    DialogPlan plan_;
    HWND window_ = nullptr;
    std::unique_ptr<WindowAccessibility> accessibility_;
    std::string title_;
    std::vector<Button> buttons_;
    HWND lastFocus_ = nullptr;
    std::string message_;
    RECT messageRect_{};
    GdiFont messageFont_;
    GdiFont buttonFont_;
    int charset_ = kDefaultCharset;
    double scale_ = 1.0;
    UINT dpi_ = 96;
    DialogResult modalResult_ = DialogResult::NoResult;
    UINT queryCancelAutoPlay_ = 0;
};

}  // namespace autorun
