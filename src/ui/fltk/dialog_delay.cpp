/*
 * Builds a dialog holding a message but no button, so no click ends it.
 */
#include "ui/fltk/dialog_delay.h"

namespace autorun {

TDialogDelayForm::TDialogDelayForm() {
    AddMessage(80, 222);
    FormCreate();
}

void TDialogDelayForm::ApplyCharset(int charset) { MessageText->ApplyCharset(charset); }

}  // namespace autorun
