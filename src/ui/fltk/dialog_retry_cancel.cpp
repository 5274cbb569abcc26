/*
 * Builds a message with Retry and Cancel buttons, each click setting its own modal result.
 */
#include "ui/fltk/dialog_retry_cancel.h"

namespace autorun {

TDialogRetryCancelForm::TDialogRetryCancelForm() {
    AddMessage(80, 193);
    btnRetry = AddButton(151, [](Fl_Widget*, void* form) {
        static_cast<TDialogRetryCancelForm*>(form)->btnRetryClick();
    });
    btnCancel = AddButton(227, [](Fl_Widget*, void* form) {
        static_cast<TDialogRetryCancelForm*>(form)->btnCancelClick();
    });
    // Retry takes the focus at the first showing; ShowModal later replaces it with whichever
    // control had the focus at closing.
    SetFirstFocus(btnRetry);
    FormCreate();
}

void TDialogRetryCancelForm::ApplyCharset(int charset) {
    MessageText->ApplyCharset(charset);
    btnCancel->ApplyCharset(charset);
    btnRetry->ApplyCharset(charset);
}

}  // namespace autorun
