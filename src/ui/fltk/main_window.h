#pragma once
// TInstallWindows: the launcher's one top-level window (X class "TInstallWindows"). It holds
// two pages of equal size stacked at the top-left corner of its client area: the menu page
// (Page1: bgImage1 and the eleven menu buttons) and the component page (Page2: bgImage2,
// lbDialogTitle, lbCompInfo, InfoText, InstallChecks, btnInstall, btnCancel); showing a page
// brings it to the front. It owns the four message dialogs and the launcher's state, runs the
// creation sequence (FormCreate) when it is made, and is the host through which actions show
// dialogs, switch pages and launch programs.
//
// Every error raised while the window is created or one of its events is handled ends that
// work and is shown in the error box; the window then goes on as that work left it.
#include <FL/Fl_Double_Window.H>

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "actions/launcher_host.h"
#include "actions/launcher_state.h"
#include "ui/fltk/check_list.h"
#include "view/font_spec.h"
#include "ui/fltk/x11/window_geometry.h"

class Fl_Group;

namespace autorun {

class PictureBox;
class TInstallButton;
class TLabel;
class TDialogInfoForm;
class TDialogOKCancelForm;
class TDialogRetryCancelForm;
class TDialogDelayForm;

// Where a shown window stands on the screen, frame included.
struct OuterGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class TInstallWindows : public Fl_Double_Window, public LauncherHost {
public:
    static constexpr int kDesignClientWidth = 600;
    static constexpr int kDesignClientHeight = 400;

    // Builds the window and its controls, then runs FormCreate with the configuration of the
    // current directory. The window is not shown.
    explicit TInstallWindows(LoaderEnvironment environment = LoaderEnvironment::FromProcess());
    ~TInstallWindows() override;

    // Shows the window, fits its client area to the configured outer size once the window
    // manager's frame is known, places it by the screen rule and writes the "window" trace
    // event. Returns the outer geometry the X server reports.
    OuterGeometry ShowPlaced();

    // The outer geometry of the shown window as the X server has it.
    OuterGeometry ScreenGeometry();

    // Controls, as the creation sequence and the actions see them.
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

    // The dialogs; null once CloseDialogs has destroyed them.
    TDialogInfoForm* DialogInfo() const { return dialogInfo_.get(); }
    TDialogOKCancelForm* DialogOKCancel() const { return dialogOKCancel_.get(); }
    TDialogRetryCancelForm* DialogRetryCancel() const { return dialogRetryCancel_.get(); }
    TDialogDelayForm* DialogDelay() const { return dialogDelay_.get(); }

    LauncherState& State() { return state_; }
    const std::string& ApplicationTitle() const { return applicationTitle_; }
    const FontSpec& Font() const { return font_; }
    int FrontPage() const { return frontPage_; }

    // The window's answer to a registered window message: 1 for "QueryCancelAutoPlay" (which
    // keeps AutoPlay from starting while the launcher is in front), 0 for normal handling.
    int WndProc(std::uint16_t message) const;

    // Applies a font character set to the window's own font, the seventeen text controls and
    // then the four dialogs.
    void setCharset(int charset);

    // LauncherHost. Texts are ANSI bytes.
    void ShowInfoDialog(const std::string& title, const std::string& text) override;
    bool ShowOKCancelDialog(const std::string& title, const std::string& text) override;
    bool ShowRetryCancelDialog(const std::string& title, const std::string& text) override;
    void ShowDelayDialog(const std::string& title, const std::string& text, int seconds) override;
    void ShowMessage(const std::string& text) override;
    LaunchOutcome RunWinProcess(const std::string& commandLine, int showCommand) override;
    LaunchOutcome WinExecAndWait32(const std::string& commandLine, int showCommand) override;
    void CloseMainWindow() override;
    void CloseDialogs() override;
    void ShowPage(int page) override;
    TCheckListBox& InstallChecks() override { return *installChecks_; }
    void SetInfoText(const std::string& text) override;

    // Runs an event's work; an error it raises is shown in the error box.
    template <typename Work>
    void Guarded(Work&& work) {
        try {
            work();
        } catch (const std::exception& error) {
            ReportError(error);
        }
    }

    // Shows the error box for an error (autorun::Error, or any other as a last resort).
    void ReportError(const std::exception& error);

private:
    class ModelTarget;
    class ButtonAdapter;

    void BuildPage1();
    void BuildPage2();
    void ConnectEvents();
    void FormCreate();
    void LoadConfiguration();

    // The configured outer size; the client area is what the window manager's frame leaves.
    void SetOuterHeight(int height);
    void SetOuterWidth(int width);
    void FitClientToOuterSize(const FrameExtents& frame);
    void SetFixedSize(int width, int height);
    void RestrictWindowManagerFunctions();
    FrameExtents WaitForFrameExtents();

    LaunchOutcome Launch(const std::string& commandLine, LaunchMode mode);
    void MenuButtonClick(TInstallButton& button);
    static void WindowCallback(Fl_Widget* window, void*);

    LauncherState state_;
    std::string applicationTitle_;
    FontSpec font_;
    std::uint16_t queryCancelAutoPlay_ = 0;
    int frontPage_ = 1;
    std::optional<int> outerWidth_;  // as configured; none before the creation sequence sets it
    std::optional<int> outerHeight_;
    std::string captionUtf8_;

    std::array<TInstallButton*, 11> menuButtons_{};
    TCheckListBox* installChecks_ = nullptr;

    std::unique_ptr<TDialogInfoForm> dialogInfo_;
    std::unique_ptr<TDialogOKCancelForm> dialogOKCancel_;
    std::unique_ptr<TDialogRetryCancelForm> dialogRetryCancel_;
    std::unique_ptr<TDialogDelayForm> dialogDelay_;
};

}  // namespace autorun
