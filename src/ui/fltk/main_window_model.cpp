// The main window's model target, made when the model first asks for it.
#include "ui/fltk/dialogs.h"
#include "ui/fltk/main_window_model.h"

namespace autorun {

// Here, where the model target is complete.
TInstallWindows::~TInstallWindows() = default;

FormTarget& TInstallWindows::Form() {
    if (!modelTarget_) modelTarget_ = std::make_unique<ModelTarget>(*this);
    return *modelTarget_;
}

void TInstallWindows::SetCaptionText(const std::string& ansi) {
    captionUtf8_ = AnsiToUtf8(ansi, controller_.State().cp());
    label(captionUtf8_.c_str());
}

}  // namespace autorun
