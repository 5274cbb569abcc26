#include "ui/fltk/dialogs.h"

namespace autorun {

TDialogInfoForm::TDialogInfoForm(CodePage ansiCodePage) : DialogForm(ansiCodePage) {
    AddMessage(80, 193);
    btnOK = AddButton(188, [](Fl_Widget*, void* form) { static_cast<TDialogInfoForm*>(form)->SetModalResult(DialogResult::OK); });
    SetFirstFocus(btnOK);
    FormCreate();
}

void TDialogInfoForm::ApplyCharset(int charset) {
    MessageText->ApplyCharset(charset);
    btnOK->ApplyCharset(charset);
}

TwoButtonDialog::TwoButtonDialog(CodePage ansiCodePage, int messageTop, DialogResult firstResult)
    : DialogForm(ansiCodePage), firstResult_(firstResult) {
    AddMessage(messageTop, 193);
    btnFirst = AddButton(151, [](Fl_Widget*, void* form) {
        auto* dialog = static_cast<TwoButtonDialog*>(form);
        dialog->SetModalResult(dialog->firstResult_);
    });
    btnCancel = AddButton(227, [](Fl_Widget*, void* form) { static_cast<TwoButtonDialog*>(form)->SetModalResult(DialogResult::Cancel); });
    SetFirstFocus(btnFirst);
    FormCreate();
}

void TwoButtonDialog::ApplyCharset(int charset) {
    MessageText->ApplyCharset(charset);
    btnCancel->ApplyCharset(charset);
    btnFirst->ApplyCharset(charset);
}

TDialogDelayForm::TDialogDelayForm(CodePage ansiCodePage) : DialogForm(ansiCodePage) {
    AddMessage(80, 222);
    FormCreate();
}

void TDialogDelayForm::ApplyCharset(int charset) { MessageText->ApplyCharset(charset); }

}  // namespace autorun
