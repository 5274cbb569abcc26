#pragma once
// A recording stand-in for the main window: every call the actions make is written to `calls`
// in order, with its arguments; the user's answers to the dialogs and the outcomes of launches
// come from queues that the test fills. A dialog used after CloseDialogs is a test failure.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actions/launcher_host.h"
#include "actions/launcher_state.h"

namespace autorun::test {

// A check list without a display: rows of kRowHeight pixels from y = 0.
class FakeCheckList : public CheckListView {
public:
    static constexpr int kRowHeight = 16;

    struct Row {
        std::string text;
        bool checked = false;
    };
    std::vector<Row> rows;
    int current = -1;
    bool focused = false;

    void Clear() override;
    void AddRow(const std::string& text) override;
    int RowCount() const override { return static_cast<int>(rows.size()); }
    bool Checked(int row) const override;
    void SetChecked(int row, bool checked) override;
    int CurrentRow() const override { return current; }
    void SetCurrentRow(int row) override;
    int RowAt(int x, int y) const override;
    bool HasFocus() const override { return focused; }
    void TakeFocus() override { focused = true; }

    // What a click in a row's check box does before the toggle event: current, then toggled.
    void UserToggles(int row);
    std::vector<std::string> Texts() const;
    std::vector<bool> Marks() const;
};

class FakeHost : public LauncherHost, public LauncherView {
public:
    std::vector<std::string> calls;                       // e.g. "okcancel|Title|Text", "run|setup.sh"
    std::deque<bool> answers;                             // OK / Retry = true, Cancel = false
    std::deque<LaunchOutcome> outcomes;                   // launches not listed here were started
    std::function<void(const std::string& call)> onCall;  // runs after a call is recorded
    FakeCheckList checks;
    std::string infoText;
    bool dialogsClosed = false;

    FakeHost() : LauncherHost(WaitForExit) {}  // its launches start nothing: they are recorded

    void ShowInfoDialog(const std::string& title, const std::string& text) override;
    bool ShowOKCancelDialog(const std::string& title, const std::string& text) override;
    bool ShowRetryCancelDialog(const std::string& title, const std::string& text) override;
    void ShowDelayDialog(const std::string& title, const std::string& text, int seconds) override;
    void ShowMessage(const std::string& text) override;
    LaunchOutcome Launch(const std::string& commandLine, LaunchMode mode, CodePage cp) override;
    void CloseMainWindow() override;
    void CloseDialogs() override;
    void ShowPage(Page page) override;
    LauncherView& View() override { return *this; }
    CheckListView& InstallChecks() override { return checks; }
    void SetInfoText(const std::string& text) override;

    // The calls of one kind ("run", "okcancel", ...), arguments only.
    std::vector<std::string> CallsOf(const std::string& kind) const;

private:
    void Record(const std::string& call);
    void RecordDialog(const std::string& call);
    bool Answer(const std::string& call);
    LaunchOutcome Outcome(const std::string& call);
};

// Gives the state a configuration table holding `keys` (code page 1252) and the disc state's
// start values as the window's creation sets them.
void LoadKeys(LauncherState& state, const std::map<std::string, std::string>& keys);

}  // namespace autorun::test
