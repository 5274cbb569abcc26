/*
 * Builds a message with OK and Cancel buttons, each click setting its own modal result.
 */
#include "ui/fltk/dialog_ok_cancel.h"

namespace autorun {

TDialogOKCancelForm::TDialogOKCancelForm() {
    AddMessage(70, 193);
    btnOK = AddButton(151, [](Fl_Widget*, void* form) { static_cast<TDialogOKCancelForm*>(form)->btnOKClick(); });
    btnCancel = AddButton(227, [](Fl_Widget*, void* form) {
        static_cast<TDialogOKCancelForm*>(form)->btnCancelClick();
    });
    // SetFirstFocus stores the pointer it is given, so the button has to be created before this
    // call.
    SetFirstFocus(btnOK);
    FormCreate();
}

void TDialogOKCancelForm::ApplyCharset(int charset) {
    MessageText->ApplyCharset(charset);
    btnCancel->ApplyCharset(charset);
    btnOK->ApplyCharset(charset);
}

}  // namespace autorun
