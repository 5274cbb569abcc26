// The creation sequence of the main window (FormCreate) and the targets through which the
// model part of it configures the window, its pages and its buttons.
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <optional>
#include <vector>

#include "actions/component_page.h"
#include "launcher/form_model.h"
#include "platform/trace.h"
#include "ui/fltk/dialog_delay.h"
#include "ui/fltk/dialog_info.h"
#include "ui/fltk/dialog_ok_cancel.h"
#include "ui/fltk/dialog_retry_cancel.h"
#include "ui/fltk/install_button.h"
#include "ui/fltk/jpeg_picture.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/main_window_label.h"
#include "ui/fltk/picture_box.h"
#include "launcher/window_messages.h"

namespace autorun {

namespace {

// Moves a widget, repainting what it uncovers.
void MoveWidget(Fl_Widget& widget, int x, int y) {
    // The old area has to be marked before resize() overwrites the position that describes it. A
    // widget outside a window has window() null, and then there is nothing to uncover.
    if (Fl_Window* window = widget.window()) window->damage(FL_DAMAGE_ALL, widget.x(), widget.y(), widget.w(), widget.h());
    widget.resize(x, y, widget.w(), widget.h());
    widget.redraw();
}

// Pages and pictures take any size from 0 up; the window's own size is limited separately.
void SetWidgetHeight(Fl_Widget& widget, int height) { widget.size(widget.w(), std::max(0, height)); }
void SetWidgetWidth(Fl_Widget& widget, int width) { widget.size(std::max(0, width), widget.h()); }

// An absent value is traced as the word "none", so a configured 0 can still be told from a setting
// that was not given.
TraceValue NumberOrNone(std::optional<std::int64_t> value) {
    if (value) return *value;
    return std::string("none");
}

}  // namespace

// Passes what the model sets on to one button. It refers to the button without owning it, so the
// button must outlive the adapter.
class TInstallWindows::ButtonAdapter : public ButtonTarget {
public:
    explicit ButtonAdapter(TInstallButton& button) : button_(button) {}

    void FitWidthToText(const std::string& text) override { button_.FitWidthToText(text); }
    void SetCaption(const std::string& text) override { button_.SetCaption(text); }
    void SetHint(const std::string& text) override { button_.SetHint(text); }
    void SetButtonAction(const std::string& action) override { button_.SetButtonAction(action); }
    void SetButtonDiskVerifyFile(const std::string& file) override { button_.SetButtonDiskVerifyFile(file); }
    // SetLeft and SetTop each keep the other coordinate as the widget has it now, so the model may
    // call them in either order.
    void SetLeft(std::int32_t left) override { MoveWidget(button_, left, button_.y()); }
    void SetTop(std::int32_t top) override { MoveWidget(button_, button_.x(), top); }
    void SetHighlightColor(std::int32_t color) override { button_.SetHighlightColor(color); }
    void SetColor(std::int32_t color) override {
        button_.SetColor(color);
        button_.redraw();
    }
    // A hidden button keeps its adapter, so the numbers of the other menu buttons do not shift.
    void Hide() override { button_.hide(); }

private:
    TInstallButton& button_;
};

// The window as BuildModel sees it. The constructor dereferences btnInstall, btnCancel and the
// menu buttons, so the controls must exist before a target is made.
class TInstallWindows::ModelTarget : public FormTarget {
public:
    explicit ModelTarget(TInstallWindows& window)
        : window_(window), install_(*window.btnInstall), cancel_(*window.btnCancel) {
        // Added in order from 1, so button n has index n - 1. The vector does not grow afterwards,
        // which keeps the references MenuButton hands out valid as long as the target lives.
        for (int number = 1; number <= kMenuButtonCount; ++number) menu_.emplace_back(window.MenuButton(number));
    }

    void SetApplicationTitle(const std::string& title) override { window_.applicationTitle_ = title; }
    void SetCaption(const std::string& caption) override {
        // label() keeps the pointer and makes no copy, so the converted text lives in a member;
        // whoever changes that member must set the label again.
        window_.captionUtf8_ = AnsiToUtf8(caption, window_.state_.cp());
        window_.label(window_.captionUtf8_.c_str());
    }
    // The window's height goes through SetOuterHeight because it counts the frame and has limits
    // of its own. The parts take the number directly, with negatives raised to 0: -5 for Page1
    // gives 0.
    void SetHeight(SizedPart part, std::int32_t height) override {
        switch (part) {
            case SizedPart::Window: window_.SetOuterHeight(height); break;
            case SizedPart::Page1: SetWidgetHeight(*window_.Page1, height); break;
            case SizedPart::Page2: SetWidgetHeight(*window_.Page2, height); break;
            case SizedPart::BgImage1: SetWidgetHeight(*window_.bgImage1, height); break;
            case SizedPart::BgImage2: SetWidgetHeight(*window_.bgImage2, height); break;
        }
    }
    void SetWidth(SizedPart part, std::int32_t width) override {
        switch (part) {
            case SizedPart::Window: window_.SetOuterWidth(width); break;
            case SizedPart::Page1: SetWidgetWidth(*window_.Page1, width); break;
            case SizedPart::Page2: SetWidgetWidth(*window_.Page2, width); break;
            case SizedPart::BgImage1: SetWidgetWidth(*window_.bgImage1, width); break;
            case SizedPart::BgImage2: SetWidgetWidth(*window_.bgImage2, width); break;
        }
    }
    ButtonTarget& InstallButton() override { return install_; }
    ButtonTarget& CancelButton() override { return cancel_; }
    // Numbers start at 1. For 0 the index wraps to a huge value, so at() throws for it just as for
    // a number past the last button.
    ButtonTarget& MenuButton(int number) override { return menu_.at(static_cast<std::size_t>(number - 1)); }
    void SetDialogTitleText(const std::string& text) override { window_.lbDialogTitle->SetText(text); }
    void SetCompInfoText(const std::string& text) override { window_.lbCompInfo->SetText(text); }
    // Image 1 is the menu page's background; any other number sets the component page's. The
    // picture is built first, so if that throws, the box keeps the one it had.
    void SetPicture(int image, const std::string& jpegBytes) override {
        JpegPicture picture(reinterpret_cast<const unsigned char*>(jpegBytes.data()), jpegBytes.size());
        (image == 1 ? window_.bgImage1 : window_.bgImage2)->SetPicture(std::move(picture));
    }

private:
    TInstallWindows& window_;
    ButtonAdapter install_;
    ButtonAdapter cancel_;
    std::vector<ButtonAdapter> menu_;
};

// Each step needs the ones before it: the model reads the loaded configuration, and the menu page
// is shown once it is configured. A step that throws skips the rest of the guarded block.
void TInstallWindows::FormCreate() {
    Guarded([this] {
        queryCancelAutoPlay_ = RegisterWindowMessage("QueryCancelAutoPlay");
        // The dialogs come before the configuration: loading it applies its character set to them.
        dialogInfo_ = std::make_unique<TDialogInfoForm>();
        dialogOKCancel_ = std::make_unique<TDialogOKCancelForm>();
        dialogRetryCancel_ = std::make_unique<TDialogRetryCancelForm>();
        dialogDelay_ = std::make_unique<TDialogDelayForm>();
        LoadConfiguration();
        ModelTarget target(*this);
        // The target is a local of this block, so nothing may keep a reference to it or to its
        // button adapters after the call.
        BuildModel(state_, target);
        // On success Close runs twice, here and after the guarded block, so it must accept an
        // archive that is already closed.
        state_.config.InstallJar.Close();
        ShowPage(kMenuPage);
    });
    // After a failure too: nothing reads the archive later, and an open file would keep the
    // disc from being ejected when an action asks for another one.
    state_.config.InstallJar.Close();
}

void TInstallWindows::LoadConfiguration() {
    // A reference, so that the trace, which runs after GetConfig, reports the loaded values and
    // not those from before.
    const LoadedConfig& config = state_.config;
    const auto trace = [this, &config] {
        std::optional<std::int64_t> charset, table;
        if (config.charset) charset = *config.charset;
        // The size of the table is the number of keys it added: 0 means a table that added none,
        // "none" means no table.
        if (config.ConfigTable) table = static_cast<std::int64_t>(config.addedKeys.size());
        Trace::Event("config", {{"edition", AnsiToUtf8(config.edition, state_.cp())},
                                {"language", std::int64_t{state_.environment.language}},
                                {"suffix", config.LanguageSuffix},
                                {"charset", NumberOrNone(charset)},
                                {"table", NumberOrNone(table)}});
    };
    try {
        GetConfig(state_.config, state_.environment, [this](int charset) { setCharset(charset); });
    } catch (...) {
        // A failed load is traced too, with whatever was read before the failure. The rethrow then
        // lets FormCreate skip the model and the page.
        trace();
        throw;
    }
    trace();
}

}  // namespace autorun
