#pragma once
// The Retry/Cancel dialog: a message, Retry and Cancel.
#include "ui/fltk/dialog_button.h"
#include "ui/fltk/dialog_form.h"

namespace autorun {

class TDialogRetryCancelForm : public DialogForm {
public:
    TDialogRetryCancelForm();

    DialogButton* btnRetry;
    DialogButton* btnCancel;

    void ApplyCharset(int charset) override;
    void btnRetryClick() { SetModalResult(mrRetry); }
    void btnCancelClick() { SetModalResult(mrCancel); }
};

}  // namespace autorun
