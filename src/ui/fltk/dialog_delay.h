#pragma once
// The timed notice: a message with a taller area and no buttons, shown without modality.
#include "ui/fltk/dialog_form.h"

namespace autorun {

class TDialogDelayForm : public DialogForm {
public:
    TDialogDelayForm();

    void ApplyCharset(int charset) override;
};

}  // namespace autorun
