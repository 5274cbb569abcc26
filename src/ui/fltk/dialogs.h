#pragma once
// The launcher's four message dialogs: information (a message and OK), the two choices
// (OK/Cancel, whose message stands ten pixels higher, and Retry/Cancel) and the timed notice
// (a taller message, no buttons, shown without modality).
#include "ui/fltk/dialog_button.h"
#include "ui/fltk/dialog_form.h"

namespace autorun {

class TDialogInfoForm : public DialogForm {
public:
    explicit TDialogInfoForm(CodePage ansiCodePage);

    DialogButton* btnOK;

    void ApplyCharset(int charset) override;
};

// A message and two buttons: the first answers its own result, the second (Cancel) DialogResult::Cancel.
class TwoButtonDialog : public DialogForm {
public:
    DialogButton* btnFirst;
    DialogButton* btnCancel;

    void ApplyCharset(int charset) override;

protected:
    TwoButtonDialog(CodePage ansiCodePage, int messageTop, DialogResult firstResult);

private:
    DialogResult firstResult_;
};

class TDialogOKCancelForm : public TwoButtonDialog {
public:
    explicit TDialogOKCancelForm(CodePage ansiCodePage) : TwoButtonDialog(ansiCodePage, 70, DialogResult::OK), btnOK(btnFirst) {}
    DialogButton* const btnOK;
};

class TDialogRetryCancelForm : public TwoButtonDialog {
public:
    explicit TDialogRetryCancelForm(CodePage ansiCodePage)
        : TwoButtonDialog(ansiCodePage, 80, DialogResult::Retry), btnRetry(btnFirst) {}
    DialogButton* const btnRetry;
};

class TDialogDelayForm : public DialogForm {
public:
    explicit TDialogDelayForm(CodePage ansiCodePage);

    void ApplyCharset(int charset) override;
};

}  // namespace autorun
