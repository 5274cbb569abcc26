#pragma once
// The information dialog: a message and an OK button.
#include "ui/fltk/dialog_button.h"
#include "ui/fltk/dialog_form.h"

namespace autorun {

class TDialogInfoForm : public DialogForm {
public:
    TDialogInfoForm();

    DialogButton* btnOK;

    void ApplyCharset(int charset) override;
    void btnOKClick() { SetModalResult(mrOk); }
};

}  // namespace autorun
