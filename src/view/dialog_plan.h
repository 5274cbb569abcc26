#pragma once
// The launcher's four message dialogs as both faces build them: the client area's design
// size, the message's rectangle, the buttons with their answers, the fonts, the character set
// the user's language asks for, and the picture behind it all. Rectangles are in design
// pixels (see design_rect.h).
#include <cstdint>
#include <vector>

#include "platform/text/codepage.h"
#include "view/design_rect.h"
#include "view/font_spec.h"

namespace autorun {

enum class DialogKind { Info, OKCancel, RetryCancel, Delay };

// A dialog's modal result (the numbers are the trace's).
enum class DialogResult { NoResult = 0, OK = 1, Cancel = 2, Retry = 4 };

inline constexpr int kDialogClientWidth = 450;
inline constexpr int kDialogClientHeight = 333;

struct DialogButtonPlan {
    DesignRect bounds;
    DialogResult result = DialogResult::OK;  // also names its text: OK, Retry or Cancel
    bool operator==(const DialogButtonPlan& other) const { return bounds == other.bounds && result == other.result; }
};

struct DialogPlan {
    DesignRect message;                     // the message is centred in it, each way, word-wrapped
    std::vector<DialogButtonPlan> buttons;  // in tab order; none: the delay dialog, shown for a time
    FontSpec messageFont;
    FontSpec buttonFont;
};

DialogPlan PlanDialog(DialogKind kind, CodePage cp);

// The character set of the dialogs' texts for the user's language (its Windows primary
// language number), as the language table gives it: Shift-JIS for Japanese, the default set
// for every other.
int DialogCharset(std::uint16_t primaryLanguage);

// The dialog picture for a scale factor: from 1.5 on the double-size one, each drawn at the
// factor that brings it to the dialog's size.
struct DialogPictureChoice {
    bool doubleSize = false;
    double drawScale = 1.0;
};
DialogPictureChoice ChooseDialogPicture(double scale);

}  // namespace autorun
