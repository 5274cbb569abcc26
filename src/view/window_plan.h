#pragma once
// The launcher's main window as both faces build it: the client area's design size, the two
// pages' controls with their rectangles, fonts, colours and alignment, and each page's focus
// order. Rectangles are in design pixels (see design_rect.h); the faces scale them, make their
// own controls from them and draw. The model moves and sizes the buttons afterwards.
#include <array>

#include "platform/text/codepage.h"
#include "view/button_layout.h"
#include "view/design_rect.h"
#include "view/font_spec.h"
#include "view/keyboard_focus.h"
#include "view/tcolor.h"

namespace autorun {

inline constexpr int kDesignClientWidth = 600;
inline constexpr int kDesignClientHeight = 400;

// The menu page: eleven buttons, InstallButton1 to InstallButton11, in one column.
inline constexpr int kMenuSlotCount = 11;

// A self-drawn button as first built: its place, its font, text colour and fill colours, and
// the corner that stays when it fits itself to its text.
struct ButtonPlan {
    DesignRect bounds;
    FontSpec font;
    TColor fontColor = clBlack;
    TAlign align = alLeft;
    // Whether the plan sets the fill and highlight below: the component page's buttons; the
    // menu's keep the button's defaults until the model colours them.
    bool pageColors = false;
    TColor color = clBtnFace;
    TColor highlightColor = clNavy;
};

// A text label of the component page: word-wrapped black text, over the page (transparent)
// or over a fill of its own.
struct LabelPlan {
    DesignRect bounds;
    FontSpec font;
    bool transparent = true;
    TColor background = clWhite;
};

// Gives a face's self-drawn button (its TInstallButton) the plan's scale, font, colours and
// alignment; the face places it, each toolkit rounding the scaled rectangle its own way.
template <class Button>
void ApplyButtonPlan(Button& button, const ButtonPlan& plan, double scale) {
    button.SetScale(scale);
    button.SetFont(plan.font);
    button.SetFontColor(plan.fontColor);
    button.SetAlign(plan.align);
    if (!plan.pageColors) return;
    button.SetColor(plan.color);
    button.SetHighlightColor(plan.highlightColor);
}

// Menu button `slot` (0 to 10: InstallButton1 to InstallButton11).
ButtonPlan MenuButtonPlan(int slot, CodePage cp);

// The component page: its heading over the list, the component's name and description on the
// right, the list of components, Install and Back. Install keeps its bottom-right corner (at
// 460, 392) as it fits its text, Back its top-left.
struct ComponentPagePlan {
    LabelPlan dialogTitle;
    LabelPlan compInfo;
    LabelPlan infoText;
    DesignRect checkList;
    ButtonPlan install;
    ButtonPlan cancel;
};
ComponentPagePlan ComponentPage(CodePage cp);

// The check list's rows in design pixels: their height, and the check box area at each row's
// left that a click toggles (the text starts after it).
inline constexpr int kCheckListRowHeight = 13;
inline constexpr int kCheckListCheckAreaWidth = 15;

// The focus order of each page. On the menu, places 0 to 10 are the menu slots and the arrows
// move as Tab does. On the component page:
enum ComponentFocusPlace { kFocusCheckList = 0, kFocusInstall = 1, kFocusCancel = 2 };
// ... where the list keeps the arrows and its own Space.
FocusRules MenuFocusRules();
FocusRules ComponentFocusRules();

}  // namespace autorun
