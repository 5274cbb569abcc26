/*
 * Turns the model's calls into changes on the FLTK widgets of the main window. The model reaches a
 * ModelTarget through TInstallWindows::Form; it forwards captions, sizes, label texts and pictures
 * to the window's parts and hands out a ButtonAdapter for each button. The adapters and the target
 * hold references and own no widget, so the window and its buttons must outlive them. Moves and
 * page sizes pass through the helpers in model_target, which handle repainting and limits.
 */
#pragma once
// The targets through which the model configures the main window, its pages and its buttons.
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <vector>

#include "launcher/form_model.h"
#include "ui/fltk/install_button.h"
#include "ui/fltk/jpeg_picture.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/main_window_label.h"
#include "ui/fltk/picture_box.h"
#include "view/placement.h"

namespace autorun {

namespace model_target {


// Moves a widget, repainting what it uncovers.
inline void MoveWidget(Fl_Widget& widget, int x, int y) {
    // The old rectangle is damaged before the resize: afterwards x() and y() give the new place,
    // and the spot the widget left would keep its stale pixels.
    if (Fl_Window* window = widget.window()) window->damage(FL_DAMAGE_ALL, widget.x(), widget.y(), widget.w(), widget.h());
    widget.resize(x, y, widget.w(), widget.h());
    widget.redraw();
}

// Pages and pictures take any size from 0 up; the window's own size is limited separately.
// A part of the window is never larger than the largest window (X's rectangles are 16 bits).
inline int PartSide(int side) { return std::clamp(side, 0, kLargestWindowSide); }
// A height of -5 becomes 0 and one above kLargestWindowSide becomes that limit; the width is
// passed back as it is, unclamped.
inline void SetWidgetHeight(Fl_Widget& widget, int height) { widget.size(widget.w(), PartSide(height)); }
inline void SetWidgetWidth(Fl_Widget& widget, int width) { widget.size(PartSide(width), widget.h()); }

}  // namespace model_target

class TInstallWindows::ButtonAdapter : public ButtonTarget {
public:
    explicit ButtonAdapter(TInstallButton& button) : button_(button) {}

    void FitWidthToText(const std::string& text) override { button_.FitWidthToText(text); }
    void SetCaption(const std::string& text) override { button_.SetCaption(text); }
    void SetHint(const std::string& text) override { button_.SetHint(text); }
    // The other coordinate is read back from the button, so left and top can be set in either
    // order without undoing each other.
    void SetLeft(std::int32_t left) override { model_target::MoveWidget(button_, left, button_.y()); }
    void SetTop(std::int32_t top) override { model_target::MoveWidget(button_, button_.x(), top); }
    void SetHighlightColor(std::int32_t color) override { button_.SetHighlightColor(color); }
    void SetColor(std::int32_t color) override {
        button_.SetColor(color);
        button_.redraw();
    }
    void Hide() override { button_.hide(); }

private:
    TInstallButton& button_;
};

class TInstallWindows::ModelTarget : public FormTarget {
public:
    // The buttons are dereferenced here, so the window must have built them before the first call
    // that makes this target.
    explicit ModelTarget(TInstallWindows& window)
        : window_(window), install_(*window.btnInstall), cancel_(*window.btnCancel) {
        // Filled in order from number 1, so button n lies at index n - 1. The vector does not
        // change afterwards, which keeps the references given out by MenuButton valid.
        for (int number = 1; number <= kMenuButtonCount; ++number) menu_.emplace_back(window.MenuButton(number));
    }

    void SetCaption(const std::string& caption) override { window_.SetCaptionText(caption); }
    void SetHeight(SizedPart part, std::int32_t height) override {
        switch (part) {
            // The window goes through its own outer size setter and not through PartSide, which
            // limits just the pages and pictures.
            case SizedPart::Window: window_.SetOuterHeight(height); break;
            case SizedPart::Page1: model_target::SetWidgetHeight(*window_.Page1, height); break;
            case SizedPart::Page2: model_target::SetWidgetHeight(*window_.Page2, height); break;
            case SizedPart::BgImage1: model_target::SetWidgetHeight(*window_.bgImage1, height); break;
            case SizedPart::BgImage2: model_target::SetWidgetHeight(*window_.bgImage2, height); break;
        }
    }
    void SetWidth(SizedPart part, std::int32_t width) override {
        switch (part) {
            case SizedPart::Window: window_.SetOuterWidth(width); break;
            case SizedPart::Page1: model_target::SetWidgetWidth(*window_.Page1, width); break;
            case SizedPart::Page2: model_target::SetWidgetWidth(*window_.Page2, width); break;
            case SizedPart::BgImage1: model_target::SetWidgetWidth(*window_.bgImage1, width); break;
            case SizedPart::BgImage2: model_target::SetWidgetWidth(*window_.bgImage2, width); break;
        }
    }
    ButtonTarget& InstallButton() override { return install_; }
    ButtonTarget& CancelButton() override { return cancel_; }
    // Number 0 gives -1, which becomes a huge index, so at() throws std::out_of_range for it just
    // as for a number past the last button.
    ButtonTarget& MenuButton(int number) override { return menu_.at(static_cast<std::size_t>(number - 1)); }
    void SetDialogTitleText(const std::string& text) override { window_.lbDialogTitle->SetText(text); }
    void SetCompInfoText(const std::string& text) override { window_.lbCompInfo->SetText(text); }
    double ScaleFactor() const override { return window_.ScaleFactor(); }
    void SetPicture(int image, const std::string& jpegBytes, int density) override {
        JpegPicture picture(reinterpret_cast<const unsigned char*>(jpegBytes.data()), jpegBytes.size());
        // The density says how many picture pixels stand for one unscaled pixel: factor 2 with
        // density 2 gives scale 1, factor 1 with density 2 gives 0.5. An image number other than 1
        // means the second page's picture.
        picture.SetScale(window_.ScaleFactor() / density);
        (image == 1 ? window_.bgImage1 : window_.bgImage2)->SetPicture(std::move(picture));
    }

private:
    TInstallWindows& window_;
    ButtonAdapter install_;
    ButtonAdapter cancel_;
    std::vector<ButtonAdapter> menu_;
};

}  // namespace autorun
