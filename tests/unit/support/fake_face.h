#pragma once
// Recording stand-ins for a window system: a form target that writes down how the model
// configures the window, and a face that records what the controller asks of it (the user's
// answers to the dialogs come from a queue the test fills).
#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "fake_host.h"
#include "launcher/launcher_face.h"
#include "test_support.h"

namespace autorun::test {

struct RecordedButton : ButtonTarget {
    std::string fitText = "<none>", caption, hint;
    std::int32_t left = -999, top = -999, highlight = -999, color = -999;
    bool hidden = false;
    void FitWidthToText(const std::string& text) override { fitText = text; }
    void SetCaption(const std::string& text) override { caption = text; }
    void SetHint(const std::string& text) override { hint = text; }
    void SetLeft(std::int32_t value) override { left = value; }
    void SetTop(std::int32_t value) override { top = value; }
    void SetHighlightColor(std::int32_t value) override { highlight = value; }
    void SetColor(std::int32_t value) override { color = value; }
    void Hide() override { hidden = true; }
};

struct RecordedForm : FormTarget {
    std::vector<std::string> log;
    RecordedButton install, cancel;
    std::array<RecordedButton, kMenuButtonCount> menu;
    std::map<int, std::string> pictures;
    std::map<int, int> densities;
    double scale = 1.0;
    void SetCaption(const std::string& t) override { log.push_back("caption " + t); }
    void SetHeight(SizedPart p, std::int32_t v) override {
        log.push_back("height " + std::to_string(int(p)) + " " + std::to_string(v));
    }
    void SetWidth(SizedPart p, std::int32_t v) override {
        log.push_back("width " + std::to_string(int(p)) + " " + std::to_string(v));
    }
    ButtonTarget& InstallButton() override { return install; }
    ButtonTarget& CancelButton() override { return cancel; }
    ButtonTarget& MenuButton(int number) override { return menu.at(static_cast<std::size_t>(number - 1)); }
    void SetDialogTitleText(const std::string& t) override { log.push_back("dialog-title " + t); }
    void SetCompInfoText(const std::string& t) override { log.push_back("comp-info " + t); }
    double ScaleFactor() const override { return scale; }
    void SetPicture(int image, const std::string& bytes, int density) override {
        pictures[image] = bytes;
        densities[image] = density;
    }
};

class FakeFace : public LauncherFace {
public:
    std::vector<std::string> calls;    // e.g. "dialogs", "charset 1", "okcancel|Title|Text", "stop|Caption|Text"
    std::deque<DialogResult> answers;  // modal results of the dialogs; Cancel when empty
    RecordedForm form;
    FakeCheckList checks;
    bool dialogsShown = false;  // the dialogs exist

    FormTarget& Form() override { return form; }
    void CreateDialogs() override;
    void CloseDialogs() override;
    DialogResult ShowDialog(DialogKind kind, const std::string& title, const std::string& text,
                            const DialogButtonTexts& buttons, int seconds) override;
    void ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) override;
    void ApplyCharset(int charset) override;
    // The controller's wait: blocks until the child has ended, then records "waited".
    ProgramWait Wait();
    void CloseMainWindow() override;
    void BringPageToFront(Page page) override;
    CheckListView& InstallChecks() override { return checks; }
    void SetInfoText(const std::string& text) override;
};

// Writes a medium into `disc`: install.jar with the default language's properties entry (one
// section ENT holding `keys`) and the pictures splash.jpg and second.jpg (not JPEG data: the
// fakes take any bytes).
void WriteMedium(const TempDir& disc, const std::map<std::string, std::string>& keys);

}  // namespace autorun::test
