/*
 * Plays the main window and its check list for tests of the actions. Dialogs and launches pass
 * through Record, which stores the call and then runs the test's hook; only after that is a queued
 * answer or outcome taken. Closing the dialogs sets a flag that makes each later dialog call a
 * test failure. LoadKeys prepares the state that the actions work on.
 */
#include "fake_host.h"

#include <gtest/gtest.h>

#include "platform/text/codepage.h"

namespace autorun::test {

void FakeCheckList::Clear() {
    rows.clear();
    current = -1;
}

void FakeCheckList::AddRow(const std::string& text) { rows.push_back({text, false}); }

bool FakeCheckList::Checked(int row) const {
    EXPECT_TRUE(row >= 0 && row < RowCount()) << "Checked(" << row << ")";
    // EXPECT_TRUE reports a bad row but lets the function go on, so the range is tested again
    // before the vector is indexed.
    return row >= 0 && row < RowCount() && rows[static_cast<std::size_t>(row)].checked;
}

void FakeCheckList::SetChecked(int row, bool checked) {
    ASSERT_TRUE(row >= 0 && row < RowCount()) << "SetChecked(" << row << ")";
    rows[static_cast<std::size_t>(row)].checked = checked;
}

void FakeCheckList::SetCurrentRow(int row) {
    // Unlike the other row checks, this one accepts -1, which stands for no current row.
    ASSERT_TRUE(row >= -1 && row < RowCount()) << "SetCurrentRow(" << row << ")";
    current = row;
}

int FakeCheckList::RowAt(int x, int y) const {
    // Integer division rounds toward zero, so without this test a y of -5 would give row 0. With
    // rows of 16 pixels, y = 15 is row 0 and y = 16 is row 1.
    if (x < 0 || y < 0) return -1;
    const int row = y / kRowHeight;
    return row < RowCount() ? row : -1;
}

void FakeCheckList::UserToggles(int row) {
    SetCurrentRow(row);
    SetChecked(row, !Checked(row));
}

std::vector<std::string> FakeCheckList::Texts() const {
    std::vector<std::string> texts;
    for (const Row& row : rows) texts.push_back(row.text);
    return texts;
}

std::vector<bool> FakeCheckList::Marks() const {
    std::vector<bool> marks;
    for (const Row& row : rows) marks.push_back(row.checked);
    return marks;
}

void FakeHost::Record(const std::string& call) {
    calls.push_back(call);
    // The hook runs last, so it already finds the call in the list. Because it runs before Answer
    // and Outcome look at their queues, it can still add the reply to this very call.
    if (onCall) onCall(call);
}

void FakeHost::RecordDialog(const std::string& call) {
    EXPECT_FALSE(dialogsClosed) << "dialog used after CloseDialogs: " << call;
    Record(call);
}

bool FakeHost::Answer(const std::string& call) {
    RecordDialog(call);
    if (answers.empty()) {
        ADD_FAILURE() << "no answer scripted for " << call;
        return false;  // Cancel ends every prompt loop
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

LaunchOutcome FakeHost::Outcome(const std::string& call) {
    Record(call);
    if (outcomes.empty()) return LaunchOutcome{true, 0};
    const LaunchOutcome outcome = outcomes.front();
    outcomes.pop_front();
    return outcome;
}

void FakeHost::ShowInfoDialog(const std::string& title, const std::string& text) {
    RecordDialog("info|" + title + "|" + text);
}

bool FakeHost::ShowOKCancelDialog(const std::string& title, const std::string& text) {
    return Answer("okcancel|" + title + "|" + text);
}

bool FakeHost::ShowRetryCancelDialog(const std::string& title, const std::string& text) {
    return Answer("retrycancel|" + title + "|" + text);
}

void FakeHost::ShowDelayDialog(const std::string& title, const std::string& text, int seconds) {
    RecordDialog("delay|" + title + "|" + text + "|" + std::to_string(seconds));
}

void FakeHost::ShowMessage(const std::string& text) { Record("message|" + text); }

LaunchOutcome FakeHost::Launch(const std::string& commandLine, LaunchMode mode, CodePage) {
    return Outcome((mode == LaunchMode::Console ? "console|" : "run|") + commandLine);
}

void FakeHost::CloseMainWindow() { Record("close"); }

void FakeHost::CloseDialogs() {
    Record("close-dialogs");
    // Set after recording, so a hook that runs on "close-dialogs" can still use a dialog without
    // failing the test.
    dialogsClosed = true;
}

void FakeHost::ShowPage(Page page) { Record("page|" + std::to_string(static_cast<int>(page))); }

void FakeHost::SetInfoText(const std::string& text) {
    // Stored first, so the hook sees the new text.
    infoText = text;
    Record("info-text|" + text);
}

std::vector<std::string> FakeHost::CallsOf(const std::string& kind) const {
    std::vector<std::string> found;
    const std::string prefix = kind + "|";
    for (const std::string& call : calls) {
        // For the kind "run", the call "run|setup.sh" gives "setup.sh". The bar in the prefix
        // keeps "close" from matching "close-dialogs"; a call without arguments gives an empty
        // string, so it still counts.
        if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call.substr(prefix.size()));
        else if (call == kind) found.push_back("");
    }
    return found;
}

void LoadKeys(LauncherState& state, const std::map<std::string, std::string>& keys) {
    state.environment.codePage = 1252;
    // A new table each time, so keys from an earlier LoadKeys do not remain.
    state.config.ConfigTable = std::make_unique<THashMap>(kConfigTableBuckets);
    for (const auto& [key, value] : keys) state.config.ConfigTable->Add(key, AnsiToUtf16(value, 1252));
    state.DiscChangePending = false;
    state.CurrentDiscName = state.Text("Title") + " disc";
    state.FirstDiscName = state.CurrentDiscName;
}

}  // namespace autorun::test
