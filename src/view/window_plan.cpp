/*
 * Fills the plans from fixed design-pixel numbers; only the fonts vary, with the code page.
 * Install and Back share PageButton, which sets pageColors so that ApplyButtonPlan passes their
 * fill colours on, while menu plans leave it false.
 */
#include "view/window_plan.h"

namespace autorun {

namespace {

constexpr int kMenuButtonLeft = 18;
// The tops step by 19, less than the height of 23, so neighbours overlap (153 + 23 = 176, past
// 172); from 229 to 245 the step is 16.
constexpr std::array<int, kMenuSlotCount> kMenuButtonTops = {153, 172, 191, 210, 229, 245, 264, 283, 302, 321, 340};
constexpr int kMenuButtonWidth = 164;
constexpr int kMenuButtonHeight = 23;
constexpr int kPageButtonWidth = 75;
constexpr int kPageButtonHeight = 24;

ButtonPlan PageButton(int left, int top, TAlign align, CodePage cp) {
    ButtonPlan button;
    button.bounds = DesignRect{left, top, kPageButtonWidth, kPageButtonHeight};
    button.font = BoldWindowFont(cp);
    button.fontColor = clBlack;
    button.align = align;
    button.pageColors = true;
    button.color = clBtnFace;
    button.highlightColor = clNavy;
    return button;
}

}  // namespace

ButtonPlan MenuButtonPlan(int slot, CodePage cp) {
    ButtonPlan button;
    // at() throws std::out_of_range for a slot outside 0 to 10, a negative one included, as the
    // cast makes it huge.
    button.bounds = DesignRect{kMenuButtonLeft, kMenuButtonTops.at(static_cast<std::size_t>(slot)), kMenuButtonWidth,
                               kMenuButtonHeight};
    button.font = BoldWindowFont(cp);
    button.fontColor = clWhite;
    return button;
}

ComponentPagePlan ComponentPage(CodePage cp) {
    ComponentPagePlan page;
    page.dialogTitle = LabelPlan{DesignRect{19, 144, 326, 25}, BoldWindowFont(cp), false, clWhite};
    page.compInfo = LabelPlan{DesignRect{358, 98, 208, 39}, BoldWindowFont(cp), true, clWhite};
    page.infoText = LabelPlan{DesignRect{358, 136, 208, 213}, RegularWindowFont(cp), true, clWhite};
    // Starts 9 pixels above the heading's bottom edge (144 + 25 = 169).
    page.checkList = DesignRect{19, 160, 321, 193};
    page.install = PageButton(385, 368, alRight, cp);
    page.cancel = PageButton(467, 368, alLeft, cp);
    return page;
}

FocusRules MenuFocusRules() { return FocusRules{}; }
FocusRules ComponentFocusRules() { return FocusRules{false, kFocusCheckList}; }

}  // namespace autorun
