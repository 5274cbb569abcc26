#pragma once
// LauncherController: the launcher without a window system. It owns the launcher's state, runs
// the start-up sequence and handles the window's events; a face (LauncherFace) draws what it
// decides. Every dialog, message, page change and launch is written to the trace here.
//
// Every error raised by the start-up sequence or an event ends that work and is shown in the
// error box; the launcher then goes on as that work left it.
#include <cstdint>
#include <exception>
#include <string>

#include "actions/launcher_host.h"
#include "actions/launcher_state.h"
#include "launcher/launcher_face.h"

namespace autorun {

class LauncherController : public LauncherHost {
public:
    LauncherController(LoaderEnvironment environment, LauncherFace& face);

    // The start-up sequence: the AutoPlay message is registered, the dialogs made, the
    // configuration loaded (and traced, also when it fails), the model built, the archive
    // closed (also after a failure) and the menu page brought to the front.
    void Start();

    // Events of the window. Menu buttons are numbered 1 to 11.
    void MenuButtonClick(int number);
    void InstallClick();
    void CancelClick();
    void InstallChecksClickCheck();
    void InstallChecksKeyUp();
    void InstallChecksMouseMove(int x, int y);

    // The answer to a registered window message: 1 for "QueryCancelAutoPlay" (which keeps
    // AutoPlay from starting while the launcher is in front), 0 for normal handling.
    int WndProc(std::uint16_t message) const;

    // Runs an event's work; an error it raises is shown in the error box.
    template <typename Work>
    void Guarded(Work&& work) {
        try {
            work();
        } catch (const std::exception& error) {
            ReportError(error);
        }
    }

    // Shows the error box for an error: its message with a full stop where it needs one.
    void ReportError(const std::exception& error);

    LauncherState& State() { return state_; }
    const LauncherState& State() const { return state_; }
    int FrontPage() const { return frontPage_; }
    DialogButtonTexts ButtonTexts() const;

    // LauncherHost: what the actions ask of the window, traced and handed to the face.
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
    CheckListView& InstallChecks() override;
    void SetInfoText(const std::string& text) override;

private:
    void LoadConfiguration();

    std::optional<int> ShowTracedDialog(DialogKind kind, const std::string& title, const std::string& text,
                                        int seconds = 0);
    LaunchOutcome Launch(const std::string& commandLine, LaunchMode mode);

    LauncherState state_;
    LauncherFace& face_;
    std::uint16_t queryCancelAutoPlay_ = 0;
    int frontPage_ = 1;
};

}  // namespace autorun
