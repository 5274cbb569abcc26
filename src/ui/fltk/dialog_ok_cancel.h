#pragma once
// The OK/Cancel dialog: a message (ten pixels higher than in the other dialogs), OK and Cancel.
#include "ui/fltk/dialog_button.h"
#include "ui/fltk/dialog_form.h"

namespace autorun {

class TDialogOKCancelForm : public DialogForm {
public:
    TDialogOKCancelForm();

    DialogButton* btnOK;
    DialogButton* btnCancel;

    void ApplyCharset(int charset) override;
    void btnOKClick() { SetModalResult(mrOk); }
    void btnCancelClick() { SetModalResult(mrCancel); }
};

}  // namespace autorun
