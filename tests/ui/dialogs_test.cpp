// The four message dialogs on a real X server: placement, modal results from clicks, keys and
// the window manager's close, focus, fonts, drawing, and the timed notice that blocks while
// input waits in the queue.
// GoogleTest before Xlib, whose macros (None, Bool, ...) would break it.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "pixels.h"
#include "view/dialog_picture.h"
#include "ui/fltk/dialogs.h"
#include "view/display_scale.h"
#include "view/font_spec.h"
#include "view/jpeg_decoder.h"
#include "view/picture_scaling.h"
#include "ui/fltk/x11/window_geometry.h"
#include "ui/fltk/x11/x_window.h"
#include "ui/fltk/fltk_style.h"

namespace autorun {
namespace {

using test::Area;
using test::Pixels;
using test::Rgb;

// One set of texts serves the OK/Cancel, Retry/Cancel and Info dialogs alike, whichever of the
// three buttons they have.
const DialogButtonTexts kButtons{"OK", "Retry", "Cancel"};

struct Point {
    int x = 0;
    int y = 0;
};

// Root-window coordinates of a point given in the window's client coordinates.
Point OnScreen(Fl_Window& window, int x, int y) {
    Window child = 0;
    Point root;
    // The window must already be shown, as it has no X id before that. Xlib insists on a place for
    // the child window at the point; its value is not used.
    XTranslateCoordinates(fl_display, fl_xid(&window), RootWindow(fl_display, fl_screen), x, y, &root.x, &root.y,
                          &child);
    return root;
}

// Waits for xdotool to exit, so the input has been sent when this returns, but the program handles
// it only when its own event loop next runs. A non-zero exit fails the test without stopping it.
void Xdotool(const std::string& arguments) {
    const std::string command = "xdotool " + arguments;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

void ClickAt(Point point) {
    Xdotool("mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " click 1");
}

// FLTK gives a widget's position relative to its window, so its middle can go straight to
// OnScreen. A Cancel button at 227,277 of 73 x 23 is clicked at 263,288.
void Click(Fl_Widget& widget) {
    ClickAt(OnScreen(*widget.window(), widget.x() + widget.w() / 2, widget.y() + widget.h() / 2));
}

// Keys go to the window under the pointer (no window manager sets the focus): the pointer is
// put on the dialog's picture, away from its buttons.
void PressKeys(Fl_Window& dialog, const std::string& keys) {
    // The point lies above the button row, which starts at y 277 in the unscaled dialog. `keys`
    // may name several keys with spaces between them, as in "Tab KP_Enter"; they are sent in that
    // order.
    const Point inside = OnScreen(dialog, 20, 150);
    Xdotool("mousemove " + std::to_string(inside.x) + " " + std::to_string(inside.y) + " key " + keys);
}

// shown() is asked first because there is no X id to query before the window has been shown.
// IsViewable also demands that all ancestors are mapped, a window manager's frame included.
bool Mapped(Fl_Window& window) {
    XWindowAttributes attributes;
    return window.shown() && XGetWindowAttributes(fl_display, fl_xid(&window), &attributes) &&
           attributes.map_state == IsViewable;
}

// Runs `steps` inside a dialog's modal loop once the dialog is on the screen. A guard ends the
// loop when the steps leave the dialog open, so that a fault fails instead of hanging.
class WhileShown {
public:
    // Has to be made before Show(), which keeps control until the dialog closes: the timers are
    // only armed here and fire from the loop that Show() runs. The guard's 30 seconds count from
    // this point, not from the moment the dialog appears.
    WhileShown(TDialogForm& dialog, std::function<void()> steps) : dialog_(dialog), steps_(std::move(steps)) {
        Fl::add_timeout(0.01, Poll, this);
        Fl::add_timeout(30.0, Guard, this);
    }
    ~WhileShown() {
        // Both timers hold a bare pointer to this object. The guard is normally still pending when
        // the dialog closes, and would otherwise fire in a later loop on an object that is gone.
        Fl::remove_timeout(Poll, this);
        Fl::remove_timeout(Guard, this);
    }
    // The timers are tied to this object's address, so a copy would have none of its own, and its
    // destructor would find nothing to remove.
    WhileShown(const WhileShown&) = delete;
    WhileShown& operator=(const WhileShown&) = delete;

private:
    static void Poll(void* data) {
        auto* self = static_cast<WhileShown*>(data);
        // Looks again every 10 ms until the window is viewable. After that Poll is not armed
        // again, so the steps run once per script.
        if (!Mapped(self->dialog_)) {
            Fl::repeat_timeout(0.01, Poll, data);
            return;
        }
        // Waits for the first expose and then draws what is pending, so that steps which capture
        // pixels find a finished dialog.
        self->dialog_.wait_for_expose();
        Fl::flush();
        // The steps run inside a timer callback: the clicks and keys they send are handled after
        // they return, unless they process events themselves.
        self->steps_();
    }
    static void Guard(void* data) {
        auto* self = static_cast<WhileShown*>(data);
        // ADD_FAILURE marks the test as failed but does not leave the function, so the modal
        // result below is still set and the loop ends.
        ADD_FAILURE() << "the dialog stayed open";
        self->dialog_.SetModalResult(DialogResult::Cancel);
    }

    // Only a reference is kept: the dialog has to be declared before its script and outlive it.
    TDialogForm& dialog_;
    std::function<void()> steps_;
};

// A window of the launcher's that records the input it gets.
class Recorder : public Fl_Window {
public:
    // end() closes the group that the window's constructor opened; widgets made later would
    // otherwise be added to this window.
    Recorder() : Fl_Window(20, 40, 200, 100, "Recorder") { end(); }

    std::vector<std::string> events;

    // Returning 1 for FL_FOCUS is what lets take_focus() succeed, since FLTK gives the focus only
    // to a widget that accepts that event. A click therefore leaves "push" in the list and brings
    // the following keys here, each recorded with its text: typing a gives "key a".
    int handle(int event) override {
        switch (event) {
            case FL_PUSH:
                events.push_back("push");
                take_focus();
                return 1;
            case FL_KEYBOARD: events.push_back(std::string("key ") + Fl::event_text()); return 1;
            case FL_FOCUS:
            case FL_UNFOCUS: return 1;
            default: return Fl_Window::handle(event);
        }
    }
};

Point Centre(Fl_Window& window) { return OnScreen(window, window.w() / 2, window.h() / 2); }

bool Dark(Rgb c) { return c.r < 100 && c.g < 100 && c.b < 100; }
// Each channel may be 8 away from 227, so 219 to 235 passes.
bool FieldGrey(Rgb c) { return std::abs(c.r - 227) <= 8 && std::abs(c.g - 227) <= 8 && std::abs(c.b - 227) <= 8; }

TEST(Dialogs, StandAtTheScreenRulePosition) {
    TDialogForm dialog(DialogKind::OKCancel, 1252);
    Point origin;
    FrameExtents frame;
    // Position and frame are read while the dialog is on the screen, before the click closes it;
    // after Show() the window is hidden and has no place to measure.
    WhileShown script(dialog, [&] {
        origin = OnScreen(dialog, 0, 0);
        frame = WindowFrameExtents(dialog);
        Click(*dialog.Button(DialogResult::OK));
    });
    EXPECT_EQ(dialog.Show("Placement", "Where am I?", kButtons, 0), DialogResult::OK);
    const int screenWidth = DisplayWidth(fl_display, fl_screen);
    const int screenHeight = DisplayHeight(fl_display, fl_screen);
    // The rule applies to the window with its frame. With 4 pixels of frame on either side the
    // outer width would be 458. As `origin` is the corner of the client area, the left and top
    // frame widths are taken off it to get the outer corner.
    const int outerWidth = 450 + frame.left + frame.right;
    const int outerHeight = 333 + frame.top + frame.bottom;
    EXPECT_EQ(origin.x - frame.left, PlacementEdge(screenWidth, outerWidth));
    EXPECT_EQ(origin.y - frame.top, PlacementEdge(screenHeight, outerHeight));
    EXPECT_EQ(dialog.w(), 450);
    EXPECT_EQ(dialog.h(), 333);
}

// A caption with the close button: moving and closing only; border, title and window menu.
TEST(Dialogs, WindowManagerOffersMovingAndClosingOnly) {
    // The Motif hints are five longs: flags, functions, decorations, input mode and status. Flags
    // of 3 say that the next two fields count; functions of 36 (4 + 32) allow moving and closing;
    // decorations of 26 (2 + 8 + 16) ask for border, title and menu.
    const std::vector<long> expected = {(1L << 0) | (1L << 1), (1L << 2) | (1L << 5), (1L << 1) | (1L << 3) | (1L << 4),
                                        0, 0};
    const auto hintsOf = [](TDialogForm& dialog) {
        // A window without the property yields an empty list, which fails the comparison with the
        // five expected values.
        return ReadWindowProperty(&dialog, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS", 5).value_or(std::vector<long>{});
    };
    TDialogForm info(DialogKind::Info, 1252);
    TDialogForm okCancel(DialogKind::OKCancel, 1252);
    TDialogForm retryCancel(DialogKind::RetryCancel, 1252);
    std::vector<long> seen[3];
    {
        // The braces end each script together with its dialog's showing, so its guard is cancelled
        // before the next dialog starts. The hints are copied out while the window exists and
        // compared afterwards.
        WhileShown script(info, [&] {
            seen[0] = hintsOf(info);
            Click(*info.Button(DialogResult::OK));
        });
        info.Show("Info", "Read me", kButtons, 0);
    }
    {
        WhileShown script(okCancel, [&] {
            seen[1] = hintsOf(okCancel);
            Click(*okCancel.Button(DialogResult::Cancel));
        });
        okCancel.Show("Disc", "Insert disc 2", kButtons, 0);
    }
    {
        WhileShown script(retryCancel, [&] {
            seen[2] = hintsOf(retryCancel);
            Click(*retryCancel.Button(DialogResult::Cancel));
        });
        retryCancel.Show("Missing", "disk2.id", kButtons, 0);
    }
    for (const auto& hints : seen) EXPECT_EQ(hints, expected);
    TDialogForm delay(DialogKind::Delay, 1252);
    // ShowDrawn() returns with the notice still up, so its hints are read directly, without a
    // script, and the test hides it itself.
    delay.ShowDrawn();
    EXPECT_EQ(hintsOf(delay), expected);
    delay.hide();
}

TEST(Dialogs, ModalResultsComeFromTheButtonsAndClosingIsCancel) {
    // Cancel buttons without text still work.
    const DialogButtonTexts buttons{"OK", "Retry", ""};
    {
        TDialogForm dialog(DialogKind::OKCancel, 1252);
        // The same dialog is shown once per case, so a result left over from the showing before
        // would be noticed. In the Info cases below, for instance, closing must give Cancel right
        // after a showing that ended in OK.
        const std::pair<std::function<void()>, DialogResult> cases[] = {
            {[&] { Click(*dialog.Button(DialogResult::OK)); }, DialogResult::OK},
            {[&] { Click(*dialog.Button(DialogResult::Cancel)); }, DialogResult::Cancel},
            {[&] { test::SendWindowManagerClose(dialog); }, DialogResult::Cancel},
        };
        for (const auto& [steps, expected] : cases) {
            // A new script for each showing arms new timers; the steps of the last one have
            // already run and would not run again.
            WhileShown script(dialog, steps);
            EXPECT_EQ(dialog.Show("Disc", "Insert disc 2", buttons, 0), expected);
            EXPECT_FALSE(dialog.shown());
        }
    }
    {
        TDialogForm dialog(DialogKind::RetryCancel, 1252);
        const std::pair<std::function<void()>, DialogResult> cases[] = {
            {[&] { Click(*dialog.Button(DialogResult::Retry)); }, DialogResult::Retry},
            {[&] { Click(*dialog.Button(DialogResult::Cancel)); }, DialogResult::Cancel},
            {[&] { test::SendWindowManagerClose(dialog); }, DialogResult::Cancel},
        };
        for (const auto& [steps, expected] : cases) {
            WhileShown script(dialog, steps);
            EXPECT_EQ(dialog.Show("Missing", "disk2.id", buttons, 0), expected);
            EXPECT_FALSE(dialog.shown());
        }
    }
    {
        TDialogForm dialog(DialogKind::Info, 1252);
        const std::pair<std::function<void()>, DialogResult> cases[] = {
            {[&] { Click(*dialog.Button(DialogResult::OK)); }, DialogResult::OK},
            {[&] { test::SendWindowManagerClose(dialog); }, DialogResult::Cancel},
        };
        for (const auto& [steps, expected] : cases) {
            WhileShown script(dialog, steps);
            dialog.Show("Info", "Read me", buttons, 0);
            // The Info dialog's answer is read from ModalResult(), which still holds it after the
            // dialog has been hidden.
            EXPECT_EQ(dialog.ModalResult(), expected);
            EXPECT_FALSE(dialog.shown());
        }
    }
}

TEST(Dialogs, EscapeLeavesEveryDialogOpen) {
    // Escape is handled before anything else happens; then Enter presses the focused button.
    const auto escapeThenEnter = [](TDialogForm& dialog, bool& openAfterEscape) {
        // The inner function runs after this factory has returned, so it captures the caller's
        // dialog and flag by reference; both have to live until Show() is over.
        return [&dialog, &openAfterEscape] {
            PressKeys(dialog, "Escape");
            // Escape has only been sent so far. Without handling it here the flag would be read
            // too early and be true whatever Escape does.
            test::ProcessPendingEvents();
            openAfterEscape = dialog.shown() && dialog.ModalResult() == DialogResult::NoResult;
            PressKeys(dialog, "Return");
        };
    };
    bool open[3] = {false, false, false};
    TDialogForm okCancel(DialogKind::OKCancel, 1252);
    {
        WhileShown script(okCancel, escapeThenEnter(okCancel, open[0]));
        EXPECT_EQ(okCancel.Show("Disc", "Insert disc 2", kButtons, 0), DialogResult::OK);
    }
    TDialogForm retryCancel(DialogKind::RetryCancel, 1252);
    {
        WhileShown script(retryCancel, escapeThenEnter(retryCancel, open[1]));
        EXPECT_EQ(retryCancel.Show("Missing", "disk2.id", kButtons, 0), DialogResult::Retry);
    }
    TDialogForm info(DialogKind::Info, 1252);
    {
        WhileShown script(info, escapeThenEnter(info, open[2]));
        info.Show("Info", "Read me", kButtons, 0);
        EXPECT_EQ(info.ModalResult(), DialogResult::OK);
    }
    // On failure the three flags are printed in order: 101 means that the Retry/Cancel dialog did
    // not stay open.
    EXPECT_TRUE(open[0] && open[1] && open[2]) << open[0] << open[1] << open[2];
}

TEST(Dialogs, EnterAndSpacePressTheFocusedButtonWhichIsRememberedBetweenShowings) {
    TDialogForm dialog(DialogKind::OKCancel, 1252);
    // The script lives until Show() has returned, and its destructor then clears the timers for
    // the next showing. The showings below share one dialog and depend on their order, since each
    // starts with the focus that the last one left.
    const auto show = [&](std::function<void()> steps) {
        WhileShown script(dialog, std::move(steps));
        return dialog.Show("Disc", "Insert disc 2", kButtons, 0);
    };
    EXPECT_EQ(show([&] { PressKeys(dialog, "Return"); }), DialogResult::OK) << "first showing: OK has the focus";
    EXPECT_EQ(show([&] { Click(*dialog.Button(DialogResult::Cancel)); }), DialogResult::Cancel);
    EXPECT_EQ(show([&] { PressKeys(dialog, "Return"); }), DialogResult::Cancel) << "Cancel kept the focus";
    EXPECT_EQ(show([&] { PressKeys(dialog, "space"); }), DialogResult::Cancel);
    // The focus still lies on Cancel, the last of the two buttons, so Tab has to wrap round to OK
    // before the keypad's Enter presses it.
    EXPECT_EQ(show([&] { PressKeys(dialog, "Tab KP_Enter"); }), DialogResult::OK) << "Tab goes on to OK";

    TDialogForm retry(DialogKind::RetryCancel, 1252);
    WhileShown script(retry, [&] { PressKeys(retry, "space"); });
    EXPECT_EQ(retry.Show("Missing", "disk2.id", kButtons, 0), DialogResult::Retry) << "Retry has the focus first";
}

TEST(Dialogs, OtherWindowsTakeNoInputWhileADialogIsModal) {
    Recorder recorder;
    test::ShowAndDraw(recorder);
    TDialogForm dialog(DialogKind::OKCancel, 1252);
    // The recorder is clicked first and OK second, so the click on the recorder arrives while the
    // dialog is still modal.
    WhileShown script(dialog, [&] {
        ClickAt(Centre(recorder));
        Click(*dialog.Button(DialogResult::OK));
    });
    EXPECT_EQ(dialog.Show("Disc", "Insert disc 2", kButtons, 0), DialogResult::OK);
    // Handles whatever is still queued now that no dialog is modal: a click that had only been
    // held back, not dropped, would be recorded here and fail the check.
    test::ProcessPendingEvents();
    EXPECT_TRUE(recorder.events.empty()) << testing::PrintToString(recorder.events);
    recorder.hide();
}

TEST(Dialogs, ShowPictureCaptionCentredMessageAndButtonTexts) {
    TDialogForm dialog(DialogKind::OKCancel, 1252);
    // Filled in by the steps while the dialog is up. It stays null if they never run, which the
    // ASSERT below catches before anything reads a pixel.
    std::unique_ptr<Pixels> shot;
    std::string caption, ok, cancel;
    WhileShown script(dialog, [&] {
        shot = std::make_unique<Pixels>(Pixels::Capture(dialog));
        caption = dialog.label();
        ok = dialog.Button(DialogResult::OK)->label();
        cancel = dialog.Button(DialogResult::Cancel)->label();
        Click(*dialog.Button(DialogResult::Cancel));
    });
    dialog.Show("Disc change", "Please insert\n\rthe disc named Disc 2", {"Go \xE0 &disc", "", "Cancel"}, 0);
    ASSERT_TRUE(shot);
    EXPECT_EQ(caption, "Disc change");
    EXPECT_EQ(ok, "Go \xC3\xA0 &disc");  // ANSI bytes shown as UTF-8; "&" marks the mnemonic
    EXPECT_EQ(cancel, "Cancel");

    // The picture: black band, light grey field, black band.
    EXPECT_PRED1(Dark, shot->At(225, 5));
    EXPECT_PRED1(FieldGrey, shot->At(400, 60));
    EXPECT_PRED1(FieldGrey, shot->At(10, 290));
    EXPECT_PRED1(Dark, shot->At(225, 325));

    // Two lines of text in the message area (y 70..263), each centred on x = 225.
    const Area label{3, 70, 447, 263};
    // The tightest box round the dark pixels in the label, so both lines of text together.
    const Area block = shot->Bounds(label, Dark);
    ASSERT_FALSE(block.Empty());
    int gapRow = -1;
    // The top row of the block holds text, so the first row without a dark pixel is the gap
    // between the lines. If there is none, gapRow stays -1 and the ASSERT ends the test.
    for (int y = block.top; y < block.bottom && gapRow < 0; ++y) {
        if (shot->Count({label.left, y, label.right, y + 1}, Dark) == 0) gapRow = y;
    }
    ASSERT_GT(gapRow, 0) << "one line only: " << block;
    for (const Area half :
         {Area{label.left, block.top, label.right, gapRow}, Area{label.left, gapRow, label.right, block.bottom}}) {
        // Each half is narrowed to its own text before its middle is taken. Measured together, a
        // short line set off centre would be hidden by the longer one.
        const Area line = shot->Bounds(half, Dark);
        EXPECT_NEAR((line.left + line.right) / 2.0, 225, 2.0) << line;
    }
    // The label starts at y 70 and is 193 high, so its middle is 166.5; the block may lie up to 6
    // pixels from it.
    EXPECT_NEAR((block.top + block.bottom) / 2.0, 70 + 193 / 2.0, 6.0) << block;
}

TEST(Dialogs, MessageTallerThanItsLabelIsCentredAndCutAtItsEdges) {
    TDialogForm dialog(DialogKind::Info, 1252);
    std::string text;
    // Forty lines of a 13-pixel font come to some 520 pixels, far more than the label's 193, so
    // the text has to be cut at both ends.
    for (int i = 0; i < 40; ++i) text += "Line of the message\r\n";
    std::unique_ptr<Pixels> shot;
    WhileShown script(dialog, [&] {
        shot = std::make_unique<Pixels>(Pixels::Capture(dialog));
        Click(*dialog.Button(DialogResult::OK));
    });
    dialog.Show("Info", text, kButtons, 0);
    ASSERT_TRUE(shot);
    // The label spans y 80..272: text reaches its edges and nothing lies outside.
    EXPECT_GT(shot->Count({3, 80, 447, 84}, Dark), 0);
    EXPECT_GT(shot->Count({3, 268, 447, 273}, Dark), 0);
    // Areas leave out their right and bottom edges: the check above ends at 273 and so takes in
    // row 272, the label's last, and the strip below begins with row 273. The upper strip ends
    // with row 79 in the same way.
    EXPECT_EQ(shot->Count({0, 53, 450, 80}, Dark), 0);
    EXPECT_EQ(shot->Count({0, 273, 450, 277}, Dark), 0);
}

// The compiled-in picture as the dialog should draw it at `scale`: the top-left width x height.
std::vector<Rgb> ExpectedPicture(const unsigned char* jpeg, std::size_t size, double scale, int width, int height) {
    int pictureWidth = 0, pictureHeight = 0;
    EXPECT_EQ(ReadJpegHeader(jpeg, size, &pictureWidth, &pictureHeight), 0);
    // Three bytes per pixel; the cast comes first so that the whole product is worked out as
    // size_t, not int.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(pictureWidth) * pictureHeight * 3);
    EXPECT_EQ(DecodeJpegRgb(jpeg, size, pictureWidth, pictureHeight, rgb.data()), 0);
    const std::vector<unsigned char> scaled = ScaleRgb(rgb.data(), pictureWidth, pictureHeight, scale, width, height);
    std::vector<Rgb> pixels;
    for (std::size_t i = 0; i + 2 < scaled.size(); i += 3)
        pixels.push_back(Rgb{scaled[i], scaled[i + 1], scaled[i + 2]});
    return pixels;
}

// Pixels of the top `rows` rows (where no control lies) that differ from the expected picture.
int DifferingPixels(const Pixels& shot, const std::vector<Rgb>& expected, int rows) {
    int differing = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            differing += shot.At(x, y) != expected.at(static_cast<std::size_t>(y * shot.Width() + x)) ? 1 : 0;
        }
    }
    return differing;
}

// On a dense screen every length and font of a dialog is the factor times its own, the text is
// drawn at the scaled font (its glyphs grow with it) and the picture is the one drawn for that
// density: the double-size one from 1.5, the plain one smoothed below. At 1 nothing changes.
TEST(Dialogs, ScaleByTheMainWindowsFactor) {
    struct Case {
        double factor;
        int width, height;
        bool doublePicture;
    };
    // 450 x 1.25 is 562.5 and gives 563; 333 x 1.25 is 416.25 and gives 416. A factor of 1.1 is
    // expected to leave the dialog at its plain size.
    const Case cases[] = {
        {1.0, 450, 333, false}, {1.1, 450, 333, false}, {1.25, 563, 416, false}, {2.0, 900, 666, true}};
    // Set by the first case and used by the later ones, so the case with factor 1 has to stay at
    // the head of the table.
    int textHeightAtOne = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        TDialogForm dialog(DialogKind::OKCancel, 1252, c.factor);
        // The factor is read back from the dialog, not taken from the table, because the dialog
        // may settle on another one: for 1.1 its size stays that of factor 1.
        const double f = dialog.Scale();
        ASSERT_EQ(dialog.w(), c.width);
        ASSERT_EQ(dialog.h(), c.height);
        const DialogButton& cancel = *dialog.Button(DialogResult::Cancel);
        // Position, size and font height are compared as one list, so a failure prints all five.
        // At factor 2 the button is expected at 454,554 with 146 x 46 and a font of 22.
        EXPECT_EQ((std::vector<int>{cancel.x(), cancel.y(), cancel.w(), cancel.h(), cancel.labelsize()}),
                  (std::vector<int>{ScaledLength(227, f), ScaledLength(277, f), ScaledLength(73, f),
                                    ScaledLength(23, f), ScaledLength(11, f)}));
        const MessageLabel& message = *dialog.MessageText;
        EXPECT_EQ((std::vector<int>{message.x(), message.y(), message.w(), message.h(), message.FontHeight()}),
                  (std::vector<int>{ScaledLength(3, f), ScaledLength(70, f), ScaledLength(444, f), ScaledLength(193, f),
                                    ScaledLength(13, f)}));

        std::unique_ptr<Pixels> shot;
        Point origin;
        FrameExtents frame;
        WhileShown script(dialog, [&] {
            shot = std::make_unique<Pixels>(Pixels::Capture(dialog));
            origin = OnScreen(dialog, 0, 0);
            frame = WindowFrameExtents(dialog);
            Click(*dialog.Button(DialogResult::OK));
        });
        EXPECT_EQ(dialog.Show("Disc", "Insert disc 2", kButtons, 0), DialogResult::OK);
        ASSERT_TRUE(shot);
        // The placement rule holds on the scaled outer size.
        EXPECT_EQ(origin.x - frame.left,
                  PlacementEdge(DisplayWidth(fl_display, fl_screen), c.width + frame.left + frame.right));
        EXPECT_EQ(origin.y - frame.top,
                  PlacementEdge(DisplayHeight(fl_display, fl_screen), c.height + frame.top + frame.bottom));

        // The message label starts at y 70 before scaling, so the top 60 rows hold only the
        // picture and can be compared pixel by pixel.
        const int bandRows = ScaledLength(60, f);
        const auto plain = ExpectedPicture(kDialogPicture, kDialogPictureSize, f, c.width, bandRows);
        // The second picture has twice the size, so it is drawn at half the factor: unscaled at 2,
        // at 0.625 for 1.25.
        const auto doubled = ExpectedPicture(kDialogPictureDouble, kDialogPictureDoubleSize, f / 2, c.width, bandRows);
        EXPECT_EQ(DifferingPixels(*shot, c.doublePicture ? doubled : plain, bandRows), 0);
        // The picture not chosen must clearly differ; if both looked alike, the match above would
        // not tell which one was drawn.
        EXPECT_GT(DifferingPixels(*shot, c.doublePicture ? plain : doubled, bandRows), 100) << "the pictures differ";

        const Area text =
            shot->Bounds({message.x(), message.y(), message.x() + message.w(), message.y() + message.h()}, Dark);
        ASSERT_FALSE(text.Empty());
        const int textHeight = text.bottom - text.top;
        if (f == 1.0) textHeightAtOne = textHeight;
        EXPECT_NEAR(textHeight, textHeightAtOne * f, 2.0) << "the glyphs are drawn at the scaled font";
    }
}

TEST(Dialogs, ApplyCharsetSetsExactlyTheMessageAndButtonFonts) {
    TDialogForm info(DialogKind::Info, 1252);
    TDialogForm okCancel(DialogKind::OKCancel, 1252);
    TDialogForm retryCancel(DialogKind::RetryCancel, 1252);
    TDialogForm delay(DialogKind::Delay, 1252);
    // Both charsets go through the same dialogs in turn, so the second round also shows that a
    // charset replaces the one set before.
    for (const int charset : {kShiftJisCharset, kDefaultCharset}) {
        info.ApplyCharset(charset);
        okCancel.ApplyCharset(charset);
        retryCancel.ApplyCharset(charset);
        delay.ApplyCharset(charset);
        const Fl_Font message = FltkFace(FontSpec{13, true, charset});
        const Fl_Font button = FltkFace(FontSpec{11, false, charset});
        for (TDialogForm* dialog : std::initializer_list<TDialogForm*>{&info, &okCancel, &retryCancel, &delay}) {
            EXPECT_EQ(dialog->MessageText->Charset(), charset);
            EXPECT_EQ(dialog->MessageText->Face(), message);
            EXPECT_EQ(dialog->labelfont(), FltkFace(FontSpec{})) << "the dialog's own font stays";
        }
        // These five are all the buttons checked; the Delay dialog takes part only with its
        // message and its own font.
        for (const DialogButton* b :
             {info.Button(DialogResult::OK), okCancel.Button(DialogResult::OK), okCancel.Button(DialogResult::Cancel),
              retryCancel.Button(DialogResult::Retry), retryCancel.Button(DialogResult::Cancel)}) {
            EXPECT_EQ(b->labelfont(), button);
            EXPECT_EQ(b->labelsize(), 11);
        }
    }
}

// The language is read once per process: each locale runs in a child process of this binary.
TEST(Dialogs, CreationTakesTheCharsetFromTheLocale) {
    // The variable is set only for the child processes started below. A child checks its dialogs
    // and returns here; going on, it would start children of its own without end.
    if (const char* expected = std::getenv("AUTORUN_TEST_EXPECTED_CHARSET")) {
        TDialogForm info(DialogKind::Info, 1252);
        TDialogForm okCancel(DialogKind::OKCancel, 1252);
        TDialogForm retryCancel(DialogKind::RetryCancel, 1252);
        TDialogForm delay(DialogKind::Delay, 1252);
        for (const TDialogForm* dialog :
             std::initializer_list<const TDialogForm*>{&info, &okCancel, &retryCancel, &delay}) {
            EXPECT_EQ(dialog->MessageText->Charset(), std::atoi(expected));
        }
        EXPECT_EQ(okCancel.Button(DialogResult::Cancel)->Charset(), std::atoi(expected));
        EXPECT_EQ(retryCancel.Button(DialogResult::Retry)->Charset(), std::atoi(expected));
        return;
    }
    // This very binary, even if a rebuild has replaced the file meanwhile.
    const std::string self = "/proc/" + std::to_string(getpid()) + "/exe";
    const std::pair<const char*, int> cases[] = {
        {"ja_JP.UTF-8", kShiftJisCharset}, {"de_DE.UTF-8", kDefaultCharset}, {"C", kDefaultCharset}};
    for (const auto& [locale, charset] : cases) {
        // LC_ALL overrides the other locale variables, and the filter limits the child to this one
        // test. Its output is thrown away, so a failed check comes back only as a non-zero exit
        // status.
        const std::string command = std::string("LC_ALL=") + locale +
                                    " AUTORUN_TEST_EXPECTED_CHARSET=" + std::to_string(charset) + " " + self +
                                    " --gtest_filter=Dialogs.CreationTakesTheCharsetFromTheLocale >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << locale;
    }
}

TEST(Dialogs, ShiftJisMessageIsDecodedAsCodePage932) {
    TDialogForm dialog(DialogKind::Info, 1252);
    // The dialog was made with code page 1252, so the text can come out right only if decoding
    // follows the charset applied here. Eight bytes, two per character, become four characters of
    // three UTF-8 bytes each.
    dialog.ApplyCharset(kShiftJisCharset);
    dialog.MessageText->SetText("\x83\x66\x83\x42\x83\x58\x83\x4E");  // "disc" in katakana
    const std::vector<MessageLine> lines = dialog.MessageText->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "\xE3\x83\x87\xE3\x82\xA3\xE3\x82\xB9\xE3\x82\xAF");
}

TEST(DelayDialog, WithZeroSecondsIsShownAndHiddenAtOnce) {
    TDialogForm dialog(DialogKind::Delay, 1252);
    // No script is needed to close these: Show() has to come back by itself, with the window
    // already hidden, for zero as well as for a negative time.
    for (const int seconds : {0, -1}) {
        dialog.Show("Notice", "Installing", {}, seconds);
        EXPECT_FALSE(dialog.shown());
    }
}

// A part of the screen, read through an X connection of its own: the test's thread (and its
// connection) is blocked while the notice shows.
class ScreenArea {
public:
    ScreenArea(int x, int y, int w, int h) : width_(w) {
        Display* display = XOpenDisplay(nullptr);
        // Without a connection or an image `pixels_` stays empty. Empty() tells the test so, and
        // has to be asked before At(), which throws when there are no pixels.
        if (!display) return;
        XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                                  static_cast<unsigned>(h), AllPlanes, ZPixmap);
        if (image) {
            for (int row = 0; row < h; ++row) {
                for (int col = 0; col < w; ++col) {
                    const unsigned long p = XGetPixel(image, col, row);  // TrueColor 24 bits
                    // Red is in the top byte, then green, then blue: 0xE3E3E3 gives 227 for each,
                    // the field's grey.
                    pixels_.push_back(Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                          static_cast<int>(p & 0xFF)});
                }
            }
            XDestroyImage(image);
        }
        XCloseDisplay(display);
    }
    bool Empty() const { return pixels_.empty(); }
    Rgb At(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y * width_ + x)); }
    int Count(Area area, bool (*match)(Rgb)) const {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) count += match(At(x, y)) ? 1 : 0;
        }
        return count;
    }

private:
    int width_;
    std::vector<Rgb> pixels_;
};

TEST(DelayDialog, IsDrawnThenBlocksWhileInputWaitsAndIsHandledInOrderAfterwards) {
    Recorder recorder;
    test::ShowAndDraw(recorder);
    const Point target = Centre(recorder);
    // Worked out before the helper starts, so that the helper needs nothing from fl_display, the
    // connection of the test's thread.
    const int left = PlacementEdge(DisplayWidth(fl_display, fl_screen), 450);
    const int top = PlacementEdge(DisplayHeight(fl_display, fl_screen), 333);

    // While the notice blocks the test's thread, another one looks at the screen and clicks
    // and types into the recorder.
    std::atomic<bool> injected{false};
    std::unique_ptr<ScreenArea> shot;
    std::thread helper([&] {
        // Waits until a visible window has the notice's title. The 20-second limit keeps join()
        // from waiting for ever; when it runs out, `injected` stays false and the test ends as
        // skipped.
        if (std::system("timeout 20 xdotool search --sync --onlyvisible --name '^Lumen notice$' >/dev/null") != 0)
            return;
        shot = std::make_unique<ScreenArea>(left, top, 450, 333);
        const std::string input =
            "xdotool mousemove " + std::to_string(target.x) + " " + std::to_string(target.y) + " click 1 key a b";
        if (std::system(input.c_str()) == 0) injected = true;
    });
    TDialogForm dialog(DialogKind::Delay, 1252);
    dialog.Show("Lumen notice", "Installing component\n\r\n\rLumen Studio", {}, 3);
    // Has to be read before join(): once the helper is done the flag is true even if its input
    // came after the notice had closed.
    const bool injectedWhileBlocked = injected;
    helper.join();
    EXPECT_FALSE(dialog.shown());
    // The input may already be waiting in the queue, but no event loop has run since, so the
    // recorder must not have seen it.
    EXPECT_TRUE(recorder.events.empty()) << "nothing is handled during the notice";
    // Input that came too late says nothing about blocking, so the test is skipped instead of
    // passed or failed.
    if (!injectedWhileBlocked) GTEST_SKIP() << "the input came only after the notice ended";

    ASSERT_TRUE(shot && !shot->Empty());
    EXPECT_PRED1(Dark, shot->At(225, 5));
    EXPECT_PRED1(FieldGrey, shot->At(400, 60));
    EXPECT_PRED1(Dark, shot->At(225, 325));
    EXPECT_GT(shot->Count({3, 80, 447, 302}, Dark), 50) << "the message is drawn";

    // Only now is the waiting input handled. The click comes first and gives the recorder the
    // focus, so both keys reach it in the order typed.
    test::ProcessPendingEvents();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"push", "key a", "key b"}));
    recorder.hide();
}

}  // namespace
}  // namespace autorun
