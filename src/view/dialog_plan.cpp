/*
 * Puts together a dialog's plan from fixed design coordinates: the kind chooses the message's
 * rectangle and the buttons, the code page goes into both fonts. Nothing is scaled here except the
 * picture's own draw factor.
 */
#include "view/dialog_plan.h"

#include "platform/text/languages.h"
#include "view/display_scale.h"

namespace autorun {

namespace {

constexpr int kMessageLeft = 3;
constexpr int kMessageWidth = 444;
constexpr int kButtonTop = 277;
constexpr int kButtonWidth = 73;
constexpr int kButtonHeight = 23;

DesignRect MessageRect(DialogKind kind) {
    switch (kind) {
        case DialogKind::OKCancel: return DesignRect{kMessageLeft, 70, kMessageWidth, 193};
        // With no buttons to clear, the message may reach down to 302, past kButtonTop; the other
        // kinds end at 263 or 273, above it.
        case DialogKind::Delay: return DesignRect{kMessageLeft, 80, kMessageWidth, 222};
        default: return DesignRect{kMessageLeft, 80, kMessageWidth, 193};
    }
}

DialogButtonPlan Button(int left, DialogResult result) {
    return DialogButtonPlan{DesignRect{left, kButtonTop, kButtonWidth, kButtonHeight}, result};
}

std::vector<DialogButtonPlan> Buttons(DialogKind kind) {
    switch (kind) {
        case DialogKind::Info: return {Button(188, DialogResult::OK)};
        // The pair spans 151 to 300 with a gap of 3, which centres it in the width of 450.
        case DialogKind::OKCancel: return {Button(151, DialogResult::OK), Button(227, DialogResult::Cancel)};
        case DialogKind::RetryCancel: return {Button(151, DialogResult::Retry), Button(227, DialogResult::Cancel)};
        case DialogKind::Delay: break;
    }
    return {};
}

}  // namespace

DialogPlan PlanDialog(DialogKind kind, CodePage cp) {
    DialogPlan plan;
    plan.message = MessageRect(kind);
    plan.buttons = Buttons(kind);
    plan.messageFont = BoldWindowFont(cp);
    plan.buttonFont = RegularWindowFont(cp);
    return plan;
}

int DialogCharset(std::uint16_t primaryLanguage) { return LanguageOfNumber(primaryLanguage).charset; }

DialogPictureChoice ChooseDialogPicture(double scale) {
    const bool doubled = PrefersDoubleSizePicture(scale);
    // The double picture already holds twice the pixels, so at scale 1.5 it is drawn at 0.75: 900
    // becomes 675, as 450 times 1.5 does.
    return DialogPictureChoice{doubled, doubled ? scale / 2 : scale};
}

}  // namespace autorun
