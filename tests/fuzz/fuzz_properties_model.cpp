// Builds the window's model from arbitrary bytes as the edition's properties text: the table,
// the sizes, the texts and colours of every button and the catalogue. Only the launcher's own
// errors (a value that is no number, no boolean, out of range) may come out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "actions/launcher_state.h"
#include "config/config_loader.h"
#include "launcher/form_model.h"
#include "platform/error.h"

namespace {

class NoButton : public autorun::ButtonTarget {
public:
    void FitWidthToText(const std::string&) override {}
    void SetCaption(const std::string&) override {}
    void SetHint(const std::string&) override {}
    void SetLeft(std::int32_t) override {}
    void SetTop(std::int32_t) override {}
    void SetHighlightColor(std::int32_t) override {}
    void SetColor(std::int32_t) override {}
    void Hide() override {}
};

class NoForm : public autorun::FormTarget {
public:
    void SetCaption(const std::string&) override {}
    void SetHeight(autorun::SizedPart, std::int32_t) override {}
    void SetWidth(autorun::SizedPart, std::int32_t) override {}
    autorun::ButtonTarget& InstallButton() override { return button_; }
    autorun::ButtonTarget& CancelButton() override { return button_; }
    autorun::ButtonTarget& MenuButton(int number) override {
        if (number < 1 || number > autorun::kMenuButtonCount) __builtin_trap();
        return button_;
    }
    void SetDialogTitleText(const std::string&) override {}
    void SetCompInfoText(const std::string&) override {}
    double ScaleFactor() const override { return 1.0; }
    void SetPicture(int, const std::string&, int) override {}

private:
    NoButton button_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (autorun::CodePage cp : {1252u, 932u}) {
        autorun::LauncherState state;
        state.environment = {9, cp, "xdg-open"};
        state.config.edition = "ENT";
        NoForm form;
        try {
            autorun::FillConfigTable(state.config, bytes, cp);
            autorun::BuildModel(state, form);
        } catch (const autorun::Error&) {
        }
    }
    return 0;
}
