#pragma once
// LauncherController: the launcher without a window system. It owns the launcher's state, runs
// the start-up sequence and handles the window's events; a face (LauncherFace) draws what it
// decides. Every dialog, message and page change is written to the trace here (a launch, by the
// host's own Launch, with the face's wait the controller is given).
//
// Every error raised by the start-up sequence or an event ends that work and is shown in the
// error box; the launcher then goes on as that work left it.
#include <cstdint>
#include <exception>
#include <string>

#include "actions/launcher_host.h"
#include "actions/launcher_state.h"
#include "launcher/launcher_events.h"
#include "launcher/launcher_face.h"

namespace autorun {

class LauncherController : public LauncherHost, public LauncherEvents {
public:
    LauncherController(LoaderEnvironment environment, LauncherFace& face, ProgramWait wait);

    // The start-up sequence: the dialogs made, the configuration loaded (and traced, also when it fails), the model built, the archive
    // closed (also after a failure) and the menu page brought to the front.
    void Start();

    // LauncherEvents: the window's events, each run by Guarded.
    void MenuButtonClick(int number) override;
    void InstallClick() override;
    void CancelClick() override;
    void InstallChecksClickCheck() override;
    void InstallChecksKeyUp() override;
    void InstallChecksMouseMove(int x, int y) override;
    void ReportError(const std::exception& error) override;

    // Runs an event's work; an error it raises is shown in the error box.
    template <typename Work>
    void Guarded(Work&& work) {
        try {
            work();
        } catch (const std::exception& error) {
            ReportError(error);
        }
    }

    LauncherState& State() { return state_; }
    const LauncherState& State() const { return state_; }
    Page FrontPage() const { return frontPage_; }
    DialogButtonTexts ButtonTexts() const;

    // LauncherHost: what the actions ask of the window, traced and handed to the face (Launch is
    // the host's own).
    void ShowInfoDialog(const std::string& title, const std::string& text) override;
    bool ShowOKCancelDialog(const std::string& title, const std::string& text) override;
    bool ShowRetryCancelDialog(const std::string& title, const std::string& text) override;
    void ShowDelayDialog(const std::string& title, const std::string& text, int seconds) override;
    void ShowMessage(const std::string& text) override;
    void ShowPage(Page page) override;
    LauncherView& View() override { return face_; }

private:
    void LoadConfiguration();

    DialogResult ShowTracedDialog(DialogKind kind, const std::string& title, const std::string& text, int seconds = 0);
    LauncherState state_;
    LauncherFace& face_;
    Page frontPage_ = Page::Menu;
};

}  // namespace autorun
