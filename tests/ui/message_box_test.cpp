// The plain message box on a dense screen, and the main window handing its factor to the boxes
// and dialogs it shows.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>

#include <string>

#include "launcher_support.h"
#include "pixels.h"
#include "ui/fltk/dialogs.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/message_box.h"
#include "view/display_scale.h"
#include "view/font_spec.h"

namespace autorun {
namespace {

const std::string kText = "The program setup.exe cannot be started.";

// The button, icon and margins are exactly the factor times their size; the text is measured
// in the scaled font, so the box's width grows with it up to the glyphs' rounding.
TEST(MessageBox, FontIconButtonAndMarginsScaleByTheFactor) {
    MessageBox unscaled("Installer", kText, MessageIcon::Stop, kDefaultCharset, 1.0);
    EXPECT_EQ(unscaled.OkButton().h(), 23);
    for (const double factor : {1.25, 2.0}) {
        SCOPED_TRACE(factor);
        MessageBox box("Installer", kText, MessageIcon::Stop, kDefaultCharset, factor);
        const Fl_Button& ok = box.OkButton();
        EXPECT_EQ(ok.w(), ScaledLength(75, factor));
        EXPECT_EQ(ok.h(), ScaledLength(23, factor));
        EXPECT_EQ(ok.labelsize(), ScaledLength(12, factor));
        // One line beside the icon: the icon sets the height.
        EXPECT_EQ(box.h(), 3 * ScaledLength(12, factor) + ScaledLength(32, factor) + ScaledLength(23, factor));
        EXPECT_NEAR(box.w(), unscaled.w() * factor, unscaled.w() * factor * 0.05);
    }
}

TEST(MessageBox, TheMainWindowShowsBoxesAndDialogsAtItsFactor) {
    TInstallWindows window(1252, 2.0);
    window.CreateDialogs();
    for (const DialogKind kind : {DialogKind::Info, DialogKind::OKCancel, DialogKind::RetryCancel, DialogKind::Delay}) {
        EXPECT_EQ(window.Dialog(kind)->w(), 900);
        EXPECT_EQ(window.Dialog(kind)->h(), 666);
    }
    test::MessageBoxAnswerer answerer;
    window.ShowMessageBox("Installer", kText, MessageIcon::Stop);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const MessageBox expected("Installer", kText, MessageIcon::Stop, kDefaultCharset, 2.0);
    EXPECT_EQ(answerer.Seen()[0].width, expected.w());
    EXPECT_EQ(answerer.Seen()[0].height, expected.h());
}

// The focus mark's top edge, just inside the button's frame: "#" for a dark pixel, "." else.
std::string FocusEdge(Fl_Window& window, Fl_Button& button) {
    test::ShowAndDraw(window);
    button.take_focus();
    const test::Pixels shot = test::Pixels::Capture(window);
    const int left = button.x() + Fl::box_dx(button.box()), top = button.y() + Fl::box_dy(button.box());
    std::string edge;
    for (int x = left; x < left + 12; ++x) {
        const test::Rgb c = shot.At(x, top);
        edge += c.r + c.g + c.b < 200 ? '#' : '.';
    }
    window.hide();
    return edge;
}

// The focus mark of the boxes' and dialogs' buttons is FLTK's dotted line at 1, and the same
// dots as squares of the scaled pixel on a dense screen, as the menu buttons draw theirs.
TEST(MessageBox, FocusMarksOfBoxesAndDialogsScaleByTheFactor) {
    const struct {
        double factor;
        const char* edge;
    } cases[] = {{1.0, "#.#.#.#.#.#."}, {2.0, "##..##..##.."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        MessageBox box("Installer", kText, MessageIcon::Stop, kDefaultCharset, c.factor);
        EXPECT_EQ(FocusEdge(box, box.OkButton()), c.edge);
        TDialogForm dialog(DialogKind::RetryCancel, 1252, c.factor);
        EXPECT_EQ(FocusEdge(dialog, *dialog.Button(DialogResult::Cancel)), c.edge);
    }
}

}  // namespace
}  // namespace autorun
