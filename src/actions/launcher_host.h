#pragma once
// What the action interpreter and the component page need of the launcher: its dialogs and
// messages and its pages (traced by the controller, which implements them), launching a program
// and waiting for its end (done here, with the face's wait), and the window's parts they change
// directly (the view, which the face implements). Tests use a recording fake.
#include <functional>
#include <string>
#include <utility>

#include "platform/process/process_launch.h"
#include "platform/text/codepage.h"
#include "view/check_list_view.h"

namespace autorun {

// The two pages of the main window; the numbers are the trace's.
enum class Page { Menu = 1, Component = 2 };

// The parts of the main window the actions change without a trace.
class LauncherView {
public:
    virtual ~LauncherView() = default;
    virtual void CloseMainWindow() = 0;  // asks the main window to close
    virtual void CloseDialogs() = 0;     // destroys the four dialogs
    virtual CheckListView& InstallChecks() = 0;
    virtual void SetInfoText(const std::string& text) = 0;
};

// A wait for a started program: returns once it has ended, and releases `child`. Each face has
// one that keeps its windows painted meanwhile; WaitForExit only blocks.
using ProgramWait = std::function<void(ChildProcess& child)>;

class LauncherHost {
public:
    explicit LauncherHost(ProgramWait wait) : wait_(std::move(wait)) {}
    virtual ~LauncherHost() = default;

    virtual void ShowInfoDialog(const std::string& title, const std::string& text) = 0;
    virtual bool ShowOKCancelDialog(const std::string& title, const std::string& text) = 0;
    virtual bool ShowRetryCancelDialog(const std::string& title, const std::string& text) = 0;
    virtual void ShowDelayDialog(const std::string& title, const std::string& text, int seconds) = 0;
    // A plain message box with the application's title and one OK button.
    virtual void ShowMessage(const std::string& text) = 0;

    // Starts the command line (text in code page `cp`) and, once started, returns when the
    // program has ended, waiting with the wait this host was given. Traced: "launch" with the
    // words handed to the program, then "launch-end" with the outcome. Never throws for a
    // program that cannot be started: the outcome says so. Virtual for tests that only record.
    virtual LaunchOutcome Launch(const std::string& commandLine, LaunchMode mode, CodePage cp);

    virtual void ShowPage(Page page) = 0;

    virtual LauncherView& View() = 0;

private:
    ProgramWait wait_;
};

}  // namespace autorun
