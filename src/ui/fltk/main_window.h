#pragma once
// TInstallWindows: the launcher's one top-level window (X class "TInstallWindows"), the FLTK
// face of the controller. It holds two pages of equal size stacked at the top-left corner of
// its client area: the menu page (Page1: bgImage1 and the eleven menu buttons) and the
// component page (Page2: bgImage2, lbDialogTitle, lbCompInfo, InfoText, InstallChecks,
// btnInstall, btnCancel); showing a page brings it to the front. It owns the four message
// dialogs and hands every event of its controls on to the LauncherEvents it is connected to.
#include <FL/Fl_Double_Window.H>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "launcher/launcher_events.h"
#include "launcher/launcher_face.h"
#include "ui/fltk/check_list.h"
#include "ui/fltk/install_button.h"
#include "ui/fltk/x11/window_geometry.h"
#include "view/display_scale.h"
#include "view/font_spec.h"
#include "view/keyboard_focus.h"
#include "view/window_plan.h"

class Fl_Group;

namespace autorun {

class PictureBox;
class TLabel;
class TDialogForm;

// Where a shown window stands on the screen, frame included.
struct OuterGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class TInstallWindows : public Fl_Double_Window, public LauncherFace, public FormTarget {
public:
    // Builds the window and its controls, in fonts of the ANSI code page `cp`, drawn at
    // `scaleFactor` times their configured size (0: the display's factor). The window is not
    // shown; its controls do nothing until it is connected.
    explicit TInstallWindows(CodePage cp, double scaleFactor = 0);
    ~TInstallWindows() override;

    // Where the controls' events go from now on; after Disconnect, nowhere.
    void Connect(LauncherEvents& events) { events_ = &events; }
    void Disconnect() { events_ = nullptr; }

    // Shows the window, fits its client area to the configured outer size once the window
    // manager's frame is known, places it by the screen rule and writes the "window" trace
    // event. Returns the outer geometry the X server reports.
    OuterGeometry ShowPlaced();

    // The outer geometry of the shown window as the X server has it.
    OuterGeometry ScreenGeometry();

    // Controls, as the model and the events see them.
    Fl_Group* Page1 = nullptr;
    Fl_Group* Page2 = nullptr;
    PictureBox* bgImage1 = nullptr;
    PictureBox* bgImage2 = nullptr;
    TLabel* lbDialogTitle = nullptr;
    TLabel* lbCompInfo = nullptr;
    TLabel* InfoText = nullptr;
    TInstallButton* btnInstall = nullptr;
    TInstallButton* btnCancel = nullptr;
    TInstallButton& MenuButton(int number) const;  // InstallButton1 to InstallButton11

    // The dialogs; null once the controller has closed them.
    // The dialog of a kind; null before CreateDialogs and after CloseDialogs.
    TDialogForm* Dialog(DialogKind kind) const { return dialogs_[static_cast<int>(kind)].get(); }

    // The font as configured; the controls draw it at ScaleFactor() times its height.
    const FontSpec& Font() const { return font_; }
    // How many screen pixels each configured pixel takes: decided when the window is made,
    // 1 on a screen of ordinary density.
    double ScaleFactor() const override { return scale_; }
    TCheckListBox& CheckList() const { return *installChecks_; }

    // FormTarget: the model configures the window (main_window_form.cpp). Sizes, positions
    // and pictures come in configured pixels and are drawn at ScaleFactor().
    void SetCaption(const std::string& caption) override { SetCaptionText(caption); }
    void SetHeight(SizedPart part, std::int32_t configured) override;
    void SetWidth(SizedPart part, std::int32_t configured) override;
    TInstallButton& InstallButton() override { return *btnInstall; }
    TInstallButton& CancelButton() override { return *btnCancel; }
    TInstallButton& MenuButton(int number) override { return std::as_const(*this).MenuButton(number); }
    void SetDialogTitleText(const std::string& text) override;
    void SetCompInfoText(const std::string& text) override;
    void SetPicture(int image, const std::string& jpegBytes, int density) override;

    // LauncherFace.
    FormTarget& Form() override { return *this; }
    void CreateDialogs() override;
    void CloseDialogs() override;
    DialogResult ShowDialog(DialogKind kind, const std::string& title, const std::string& text,
                            const DialogButtonTexts& buttons, int seconds) override;
    void ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) override;
    void ApplyCharset(int charset) override;
    void CloseMainWindow() override;
    void BringPageToFront(Page page) override;
    CheckListView& InstallChecks() override { return *installChecks_; }
    void SetInfoText(const std::string& text) override;

    // For screen readers (main_window_reader.cpp): the focused place of the page in front, and
    // a press of the button at a place as the keyboard presses it.
    std::optional<int> FocusedPlace() const;
    void PressPlaceByReader(int place);

    // Keys reach the page in front here (see main_window_keys.cpp); a click hides the focus mark.
    int handle(int event) override;

private:
    int Scaled(int pixels) const { return ScaledLength(pixels, scale_); }
    void BuildPage1();
    void BuildPage2();
    void ConnectEvents();

    // The configured outer size; the client area is what the window manager's frame leaves.
    void SetCaptionText(const std::string& ansi);
    void SetOuterHeight(int height);
    void SetOuterWidth(int width);
    void FitClientToOuterSize(const FrameExtents& frame);
    void SetFixedSize(int width, int height);
    void RestrictWindowManagerFunctions();
    FrameExtents WaitForFrameExtents();

    static void WindowCallback(Fl_Widget* window, void*);

    // Keyboard focus among the buttons of the page in front (main_window_keys.cpp).
    bool HandleFocusKey();
    bool PressMayPress() const;
    void HandleFocusClick();
    std::vector<bool> FocusPlaces() const;
    TInstallButton* FocusButton(int place) const;
    void ShowFocus();

    LauncherEvents* events_ = nullptr;
    FontSpec font_;
    double scale_ = 1.0;
    std::optional<int> outerWidth_;  // as configured, scaled and clamped; none before the model sets it
    std::optional<int> outerHeight_;
    std::string captionUtf8_;

    std::array<TInstallButton*, kMenuSlotCount> menuButtons_{};
    KeyboardFocus menuFocus_{MenuFocusRules()};       // places: the menu buttons, 0 to 10
    KeyboardFocus pageFocus_{ComponentFocusRules()};  // places: ComponentFocusPlace
    TCheckListBox* installChecks_ = nullptr;

    std::unique_ptr<TDialogForm> dialogs_[4];  // by DialogKind
};

}  // namespace autorun
