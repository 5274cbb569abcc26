// The four dialogs' plan: message rectangles, buttons and their answers, fonts, the character
// set of the user's language and the picture for the scale.
#include <gtest/gtest.h>

#include "view/dialog_plan.h"

namespace autorun {
namespace {

TEST(PlanDialog, MessageAndButtonsOfEachKind) {
    struct Case {
        DialogKind kind;
        DesignRect message;
        std::vector<DialogButtonPlan> buttons;
    };
    const Case cases[] = {
        {DialogKind::Info, {3, 80, 444, 193}, {{{188, 277, 73, 23}, DialogResult::OK}}},
        // The choice's message stands ten pixels higher.
        {DialogKind::OKCancel,
         {3, 70, 444, 193},
         {{{151, 277, 73, 23}, DialogResult::OK}, {{227, 277, 73, 23}, DialogResult::Cancel}}},
        {DialogKind::RetryCancel,
         {3, 80, 444, 193},
         {{{151, 277, 73, 23}, DialogResult::Retry}, {{227, 277, 73, 23}, DialogResult::Cancel}}},
        // The timed notice: a taller message and no button.
        {DialogKind::Delay, {3, 80, 444, 222}, {}},
    };
    for (const Case& c : cases) {
        const DialogPlan plan = PlanDialog(c.kind, 1251);
        EXPECT_EQ(plan.message, c.message) << static_cast<int>(c.kind);
        EXPECT_TRUE(plan.buttons == c.buttons) << static_cast<int>(c.kind);
        EXPECT_LE(plan.message.right(), kDialogClientWidth);
        EXPECT_EQ(plan.messageFont.height, 13);
        EXPECT_TRUE(plan.messageFont.bold);
        EXPECT_EQ(plan.buttonFont.height, 11);
        EXPECT_FALSE(plan.buttonFont.bold);
        EXPECT_EQ(plan.messageFont.ansiCodePage, CodePage{1251});
    }
}

TEST(DialogCharset, ShiftJisForJapaneseOnly) {
    struct Case {
        std::uint16_t language;
        int charset;
    };
    const Case cases[] = {
        {17, kShiftJisCharset},  // Japanese
        {9, kDefaultCharset},    // English
        {7, kDefaultCharset},    // German
        {4, kDefaultCharset},    // Chinese
        {18, kDefaultCharset},   // Korean
        {0, kDefaultCharset},    // no language known
    };
    for (const Case& c : cases) EXPECT_EQ(DialogCharset(c.language), c.charset) << c.language;
}

TEST(ChooseDialogPicture, TheDoubleSizeOneFromOneAndAHalf) {
    struct Case {
        double scale;
        bool doubleSize;
        double drawScale;
    };
    const Case cases[] = {{1, false, 1}, {1.25, false, 1.25}, {1.5, true, 0.75}, {2, true, 1}, {3, true, 1.5}};
    for (const Case& c : cases) {
        const DialogPictureChoice choice = ChooseDialogPicture(c.scale);
        EXPECT_EQ(choice.doubleSize, c.doubleSize) << c.scale;
        EXPECT_DOUBLE_EQ(choice.drawScale, c.drawScale) << c.scale;
    }
}

}  // namespace
}  // namespace autorun
