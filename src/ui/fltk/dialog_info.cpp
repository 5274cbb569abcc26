/*
 * Builds a message with one OK button, whose click sets the modal result that ends the modal loop.
 */
#include "ui/fltk/dialog_info.h"

namespace autorun {

TDialogInfoForm::TDialogInfoForm() {
    AddMessage(80, 193);
    btnOK = AddButton(188, [](Fl_Widget*, void* form) { static_cast<TDialogInfoForm*>(form)->btnOKClick(); });
    SetFirstFocus(btnOK);
    FormCreate();
}

void TDialogInfoForm::ApplyCharset(int charset) {
    MessageText->ApplyCharset(charset);
    btnOK->ApplyCharset(charset);
}

}  // namespace autorun
