// The main window's plan: where each control stands in design pixels, its font and colours,
// and each page's focus rules, as both faces build them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "view/display_scale.h"
#include "view/window_plan.h"

namespace autorun {
namespace {

TEST(MenuButtonPlan, ElevenSlotsInOneColumnInBoldWhite) {
    // The sixth slot stands 16 pixels below the fifth, every other 19.
    const int tops[kMenuSlotCount] = {153, 172, 191, 210, 229, 245, 264, 283, 302, 321, 340};
    for (int slot = 0; slot < kMenuSlotCount; ++slot) {
        const ButtonPlan plan = MenuButtonPlan(slot, 932);
        EXPECT_EQ(plan.bounds, (DesignRect{18, tops[slot], 164, 23})) << slot;
        EXPECT_EQ(plan.font.height, 13) << slot;
        EXPECT_TRUE(plan.font.bold) << slot;
        EXPECT_EQ(plan.font.charset, kDefaultCharset) << slot;
        EXPECT_EQ(plan.font.ansiCodePage, CodePage{932}) << slot;
        EXPECT_EQ(plan.fontColor, clWhite) << slot;
        EXPECT_EQ(plan.align, alLeft) << slot;
        EXPECT_FALSE(plan.pageColors) << slot;  // the model colours them
    }
    EXPECT_THROW(MenuButtonPlan(kMenuSlotCount, 1252), std::out_of_range);
}

TEST(ComponentPagePlan, ControlsWhereBothFacesPutThem) {
    const ComponentPagePlan page = ComponentPage(1252);
    struct LabelCase {
        const char* name;
        const LabelPlan& label;
        DesignRect bounds;
        int height;
        bool bold;
        bool transparent;
    };
    const LabelCase labels[] = {
        {"lbDialogTitle", page.dialogTitle, {19, 144, 326, 25}, 13, true, false},
        {"lbCompInfo", page.compInfo, {358, 98, 208, 39}, 13, true, true},
        {"InfoText", page.infoText, {358, 136, 208, 213}, 11, false, true},
    };
    for (const LabelCase& c : labels) {
        EXPECT_EQ(c.label.bounds, c.bounds) << c.name;
        EXPECT_EQ(c.label.font.height, c.height) << c.name;
        EXPECT_EQ(c.label.font.bold, c.bold) << c.name;
        EXPECT_EQ(c.label.transparent, c.transparent) << c.name;
        EXPECT_EQ(c.label.background, clWhite) << c.name;
    }
    EXPECT_EQ(page.checkList, (DesignRect{19, 160, 321, 193}));
    // Install grows to the left and up from its bottom-right corner at (460, 392).
    EXPECT_EQ(page.install.bounds, (DesignRect{385, 368, 75, 24}));
    EXPECT_EQ(page.install.bounds.right(), 460);
    EXPECT_EQ(page.install.bounds.bottom(), 392);
    EXPECT_EQ(page.install.align, alRight);
    EXPECT_EQ(page.cancel.bounds, (DesignRect{467, 368, 75, 24}));
    EXPECT_EQ(page.cancel.align, alLeft);
    for (const ButtonPlan* button : {&page.install, &page.cancel}) {
        EXPECT_TRUE(button->pageColors);
        EXPECT_EQ(button->color, clBtnFace);
        EXPECT_EQ(button->highlightColor, clNavy);
        EXPECT_EQ(button->fontColor, clBlack);
        EXPECT_TRUE(button->font.bold);
    }
}

TEST(WindowPlan, DenseScreenScalesTheDesignRectangles) {
    // What a face makes of the plan at 1.5: each number rounded on its own, halves away from 0.
    struct Case {
        double scale;
        int left;
        int top;
        int width;
        int height;
    };
    const DesignRect slot = MenuButtonPlan(5, 1252).bounds;
    const Case cases[] = {
        {1, 18, 245, 164, 23}, {1.25, 23, 306, 205, 29}, {1.5, 27, 368, 246, 35}, {2, 36, 490, 328, 46}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledLength(slot.left, c.scale), c.left) << c.scale;
        EXPECT_EQ(ScaledLength(slot.top, c.scale), c.top) << c.scale;
        EXPECT_EQ(ScaledLength(slot.width, c.scale), c.width) << c.scale;
        EXPECT_EQ(ScaledLength(slot.height, c.scale), c.height) << c.scale;
    }
    EXPECT_EQ(ScaledLength(kDesignClientWidth, 1.5), 900);
    EXPECT_EQ(ScaledLength(kDesignClientHeight, 1.5), 600);
}

TEST(WindowPlanFocus, MenuArrowsMoveAndTheListKeepsItsKeys) {
    const std::vector<bool> allShown(3, true);
    KeyboardFocus page(ComponentFocusRules());
    // Up and Down are the list's: they move no focus.
    EXPECT_FALSE(page.Key(FocusKey::Down, allShown).handled);
    EXPECT_TRUE(page.Key(FocusKey::Tab, allShown).markChanged);
    EXPECT_EQ(page.Focused(), std::optional<int>(kFocusCheckList));
    // Space on the list is the list's; Tab moves to Install, whose Enter presses it.
    EXPECT_FALSE(page.Key(FocusKey::Space, allShown).press);
    page.Key(FocusKey::Tab, allShown);
    EXPECT_EQ(page.Focused(), std::optional<int>(kFocusInstall));
    EXPECT_EQ(page.Key(FocusKey::Enter, allShown).press, std::optional<int>(kFocusInstall));
    page.Key(FocusKey::Tab, allShown);
    EXPECT_EQ(page.Focused(), std::optional<int>(kFocusCancel));

    const std::vector<bool> menuShown(kMenuSlotCount, true);
    KeyboardFocus menu(MenuFocusRules());
    menu.Key(FocusKey::Down, menuShown);
    menu.Key(FocusKey::Down, menuShown);
    EXPECT_EQ(menu.Focused(), std::optional<int>(1));
    EXPECT_EQ(menu.Key(FocusKey::Space, menuShown).press, std::optional<int>(1));
}

}  // namespace
}  // namespace autorun
