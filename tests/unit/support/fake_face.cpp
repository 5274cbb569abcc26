/*
 * Turns what the controller asks of its face into strings in one ordered list, so that a test can
 * compare the whole sequence. The dialogsShown flag links the methods: ShowDialog takes scripted
 * answers only between CreateDialogs and CloseDialogs. WriteMedium prepares the disc content that
 * such a test starts from.
 */
#include "fake_face.h"

#include <sstream>

#include "config/config_loader.h"
#include "launcher/form_model.h"

namespace autorun::test {

void FakeFace::CreateDialogs() {
    dialogsShown = true;
    calls.push_back("dialogs");
}

void FakeFace::CloseDialogs() {
    dialogsShown = false;
    calls.push_back("close-dialogs");
}

DialogResult FakeFace::ShowDialog(DialogKind kind, const std::string& title, const std::string& text,
                                  const DialogButtonTexts& buttons, int seconds) {
    // Indexed by the value of DialogKind, so the order here must follow the enum.
    const char* names[] = {"info", "okcancel", "retrycancel", "delay"};
    std::string call = std::string(names[static_cast<int>(kind)]) + "|" + title + "|" + text;
    if (kind == DialogKind::Delay) call += "|" + std::to_string(seconds);
    if (kind == DialogKind::RetryCancel) call += "|" + buttons.retry + "/" + buttons.cancel;
    calls.push_back(call);
    // The call is recorded even when no dialogs exist, but the queue stays untouched. A delay
    // dialog takes no answer either, so a test must not queue one for it; an info dialog does take
    // one.
    if (!dialogsShown) return DialogResult::NoResult;
    if (kind == DialogKind::Delay) return DialogResult::NoResult;
    if (answers.empty()) return DialogResult::Cancel;
    const DialogResult answer = answers.front();
    answers.pop_front();
    return answer;
}

void FakeFace::ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    calls.push_back(std::string(icon == MessageIcon::Stop ? "stop|" : "message|") + caption + "|" + text);
}

void FakeFace::ApplyCharset(int charset) { calls.push_back("charset " + std::to_string(charset)); }

ProgramWait FakeFace::Wait() {
    // The returned function keeps a pointer to this face, which must outlive it.
    return [this](ChildProcess& child) {
        WaitForExit(child);
        calls.push_back("waited");
    };
}

void FakeFace::CloseMainWindow() { calls.push_back("close"); }
void FakeFace::BringPageToFront(Page page) { calls.push_back("page " + std::to_string(static_cast<int>(page))); }
void FakeFace::SetInfoText(const std::string& text) { calls.push_back("info-text " + text); }

void WriteMedium(const TempDir& disc, const std::map<std::string, std::string>& keys) {
    std::ostringstream text;
    text << "[ENT]\n";
    for (const auto& [key, value] : keys) text << key << '=' << value << '\n';
    WriteZip(disc / "install.jar", {{PropertiesEntryName(""), text.str()},
                                    {PictureEntryName("splash.jpg"), "main picture"},
                                    {PictureEntryName("second.jpg"), "second picture"}});
}

}  // namespace autorun::test
