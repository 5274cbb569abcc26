// The launcher's main window on a real X server, made from a disc directory the test writes:
// caption, class and fixed outer size, placement by the screen rule (also partly off the
// screen, and against a window manager's frame), the pages, the error box for failures in the
// creation sequence and in events, the character set of every font, the AutoPlay answer, the
// dialogs' teardown, closing, and the single-instance search.
#include <gtest/gtest.h>

#include "ui/fltk/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "launcher_support.h"
#include "pixels.h"
#include "platform/error.h"
#include "ui/fltk/dialogs.h"
#include "ui/fltk/install_button.h"
#include "ui/fltk/jpeg_picture.h"
#include "ui/fltk/main_window_label.h"
#include "ui/fltk/picture_box.h"
#include "ui/fltk/x11/single_instance.h"

namespace autorun {
namespace {

using test::ClickAt;
using test::ClickWidget;
using test::Keys;
using test::MessageBoxAnswerer;
using test::Pixels;
using test::Rgb;
using test::TestDisc;

struct Screen {
    int width;
    int height;
};

Screen ScreenSize() {
    // fl_display is not set until FLTK has opened the display, and a test may ask for the screen
    // size before it shows a window.
    fl_open_display();
    return {DisplayWidth(fl_display, fl_screen), DisplayHeight(fl_display, fl_screen)};
}

// JPEG is lossy, so each channel may be off by 12: for red 220 the values 208 to 232 pass.
bool Near(Rgb c, Rgb want) {
    return std::abs(c.r - want.r) <= 12 && std::abs(c.g - want.g) <= 12 && std::abs(c.b - want.b) <= 12;
}
// The same colours that DefaultPictures gives to main.jpg and second.jpg; they tell which page's
// picture is in front.
const Rgb kMainRed{220, 30, 30};
const Rgb kSecondGreen{30, 160, 60};

// The window made from a disc with `keys`, every message box on the way answered.
struct Made {
    // Owns the window. The `window` pointer below is good only as long as this launcher lives.
    std::unique_ptr<WiredLauncher> launcher;
    TInstallWindows* window = nullptr;
    std::vector<test::SeenBox> boxes;
};

Made MakeFrom(const Keys& keys, std::uint16_t language = 9, double scale = 0) {
    // The disc and the answerer live only in this function. The directory is already removed when
    // the test gets its window, and a test that expects boxes later needs an answerer of its own.
    TestDisc disc;
    disc.Write(keys);
    MessageBoxAnswerer answerer;
    Made made;
    made.launcher = test::MakeLauncher(disc, language, 1252, scale);
    made.window = &made.launcher->Window();
    // Copied out, because the answerer's list ends with it on return.
    made.boxes = answerer.Seen();
    return made;
}

// X's own view of a window.
struct XGeometry {
    int rootX = 0, rootY = 0;
    unsigned width = 0, height = 0;
};

XGeometry ServerGeometry(Fl_Window& window) {
    // Makes the server handle all requests sent so far, so that a move or resize just asked for
    // shows in the answer.
    XSync(fl_display, False);
    ::Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned border = 0, depth = 0;
    XGeometry g;
    XGetGeometry(fl_display, fl_xid(&window), &root, &x, &y, &g.width, &g.height, &border, &depth);
    // XGetGeometry gives the position relative to the parent, which may be a frame. Translating
    // the window's own corner gives the position on the screen: a client at (4, 24) in a frame at
    // (100, 100) yields (104, 124).
    XTranslateCoordinates(fl_display, fl_xid(&window), root, 0, 0, &g.rootX, &g.rootY, &child);
    return g;
}

TEST(MainWindow, ShowsWithTheConfiguredCaptionClassAndFixedSize) {
    Made made = MakeFrom(test::BaseKeys());
    TInstallWindows& window = *made.window;
    EXPECT_TRUE(made.boxes.empty());
    EXPECT_STREQ(window.label(), "Test Launcher");
    EXPECT_EQ(made.launcher->State().ApplicationTitle, "Test Launcher");

    // The X window exists only from here on; the properties and the geometry read below need it.
    const OuterGeometry outer = window.ShowPlaced();
    ASSERT_TRUE(test::IsMapped(window));
    const XGeometry server = ServerGeometry(window);
    EXPECT_EQ(server.width, 606u);  // no window manager: client = outer
    EXPECT_EQ(server.height, 400u);
    EXPECT_EQ(outer.width, 606);
    EXPECT_EQ(outer.height, 400);

    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(fl_display, fl_xid(&window), &hint));
    EXPECT_STREQ(hint.res_class, "TInstallWindows");
    // XGetClassHint allocates both strings and leaves them to the caller to free.
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_STRNE(window.Dialog(DialogKind::Info)->xclass(), "TInstallWindows");  // only the main window

    // The user cannot resize it, and the window manager offers moving and closing only.
    XSizeHints size{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(fl_display, fl_xid(&window), &size, &supplied));
    // Equal minimum and maximum sizes are how a window tells the window manager that it cannot be
    // resized.
    EXPECT_EQ(size.min_width, 606);
    EXPECT_EQ(size.max_width, 606);
    EXPECT_EQ(size.min_height, 400);
    EXPECT_EQ(size.max_height, 400);
    const Atom motif = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The property is five items long, and the second one holds the functions offered to the user.
    ASSERT_EQ(XGetWindowProperty(fl_display, fl_xid(&window), motif, 0, 5, False, AnyPropertyType, &type, &format,
                                 &count, &remaining, &data),
              Success);
    ASSERT_EQ(count, 5u);
    // Xlib hands out items of format 32 as an array of long, also where a long has 64 bits.
    const long* hints = reinterpret_cast<const long*>(data);
    EXPECT_EQ(hints[1], (1L << 2) | (1L << 5));  // move, close
    XFree(data);

    // Page 1 in front: its picture at its natural size, the configured buttons on it.
    EXPECT_EQ(made.launcher->Controller().FrontPage(), Page::Menu);
    EXPECT_TRUE(window.Page1->visible());
    EXPECT_FALSE(window.Page2->visible());
    // The window has to be drawn before its pixels are captured.
    test::ProcessPendingEvents();
    const Pixels pixels = Pixels::Capture(window);
    EXPECT_TRUE(Near(pixels.At(400, 50), kMainRed)) << pixels.At(400, 50);
    // The last pixel of the 600 x 400 picture: it is neither stretched to the 606-pixel window nor
    // cut.
    EXPECT_TRUE(Near(pixels.At(599, 399), kMainRed)) << pixels.At(599, 399);
    EXPECT_EQ(pixels.At(603, 20), test::RgbOf(clBtnFace));  // beyond the 600-pixel picture
    EXPECT_EQ(pixels.At(21, 115), (Rgb{0, 0, 255}));        // button 1's border
}

TEST(MainWindow, IsPlacedByTheScreenRuleEvenPartlyOffTheScreen) {
    const Screen screen = ScreenSize();
    // Sizes are derived from the screen, so the cases hold on any display: an ordinary window, one
    // that nearly fills the screen, one larger than it, and one a little smaller. On a screen 1024
    // wide the widths are 606, 1004, 1044 and 974.
    const struct {
        int width, height;
    } sizes[] = {{606, 400},
                 {screen.width - 20, screen.height - 24},
                 {screen.width + 20, screen.height + 6},
                 {screen.width - 50, screen.height - 49}};
    for (const auto& size : sizes) {
        Keys keys = test::BaseKeys();
        test::SetKey(keys, "ImageSizeWidth", std::to_string(size.width));
        test::SetKey(keys, "ImageSizeHeight", std::to_string(size.height));
        Made made = MakeFrom(keys);
        const OuterGeometry outer = made.window->ShowPlaced();
        const XGeometry server = ServerGeometry(*made.window);
        // The expected edge comes from PlacementEdge itself. This test checks that the window
        // really lands there and that its size is kept, not the rule's arithmetic.
        const int wantX = PlacementEdge(screen.width, size.width);
        const int wantY = PlacementEdge(screen.height, size.height);
        EXPECT_EQ(server.rootX, wantX) << size.width;
        EXPECT_EQ(server.rootY, wantY) << size.height;
        EXPECT_EQ(outer.x, wantX);
        EXPECT_EQ(outer.y, wantY);
        EXPECT_EQ(static_cast<int>(server.width), size.width);
        EXPECT_EQ(static_cast<int>(server.height), size.height);
    }
}

TEST(MainWindow, ClientAreaIsTheOuterSizeLessTheWindowManagersFrame) {
    Made made = MakeFrom(test::BaseKeys());
    TInstallWindows& window = *made.window;
    // Shown once without a frame, because the property can only be set on an existing X window.
    window.ShowPlaced();
    // What a window manager reports once it has framed the window: left, right, top, bottom.
    const long extents[4] = {4, 4, 24, 4};
    // The test plays the window manager here. Data of format 32 must be passed as long, hence the
    // type of the array.
    XChangeProperty(fl_display, fl_xid(&window), XInternAtom(fl_display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(extents), 4);
    // The second call finds the extents and takes them off the configured size: 606 - 4 - 4 = 598
    // and 400 - 24 - 4 = 372. The outer size it returns stays 606 x 400.
    const OuterGeometry outer = window.ShowPlaced();
    const Screen screen = ScreenSize();
    EXPECT_EQ(window.w(), 598);
    EXPECT_EQ(window.h(), 372);
    const XGeometry server = ServerGeometry(window);
    EXPECT_EQ(server.width, 598u);
    EXPECT_EQ(server.height, 372u);
    EXPECT_EQ(outer.width, 606);
    EXPECT_EQ(outer.height, 400);
    EXPECT_EQ(outer.x, PlacementEdge(screen.width, 606));
    EXPECT_EQ(outer.y, PlacementEdge(screen.height, 400));
    // The outer corner is placed by the rule, and the client lies inside it by the left and top
    // extents.
    EXPECT_EQ(server.rootX, outer.x + 4);
    EXPECT_EQ(server.rootY, outer.y + 24);
}

TEST(MainWindow, MenuButtonsTakeTheirPlacesAndButtonsWithoutTextAreHidden) {
    Made made = MakeFrom(test::BaseKeys());
    for (int number = 1; number <= 11; ++number) {
        const TInstallButton& button = made.window->MenuButton(number);
        // The expected places repeat the formulas of BaseKeys: button 5 stands at (25, 215).
        // Hidden buttons are positioned too.
        EXPECT_EQ(button.x(), 20 + number) << number;
        EXPECT_EQ(button.y(), 90 + 25 * number) << number;
        EXPECT_EQ(button.visible() != 0, number <= 3) << number;
        EXPECT_EQ(button.parent(), made.window->Page1);
    }
    // The configured colour name "gray" becomes this value.
    EXPECT_EQ(made.window->MenuButton(2).Color(), 0x626262);
    EXPECT_EQ(made.window->MenuButton(2).Caption(), "Components");
    EXPECT_EQ(made.window->lbDialogTitle->Text(), "Pick the components");
    EXPECT_EQ(made.window->btnInstall->Caption(), "Install");
    // btnInstall keeps its right and bottom edges, btnCancel its left and top edges.
    EXPECT_EQ(made.window->btnInstall->x() + made.window->btnInstall->w(), 460);
    EXPECT_EQ(made.window->btnInstall->y() + made.window->btnInstall->h(), 392);
    EXPECT_EQ(made.window->btnCancel->x(), 467);
    EXPECT_EQ(made.window->btnCancel->y(), 368);
}

// On a screen of twice the density every configured pixel is two: the window, the buttons'
// places and their text (drawn at the doubled font height, so the button is about twice as
// high), the component page's labels, buttons and check list rows, which the pointer finds.
TEST(MainWindow, AtFactorTwoEveryConfiguredPixelIsTwo) {
    // The same configuration at the display's own scale serves as the measure for the doubled
    // window.
    const Made plain = MakeFrom(test::BaseKeys());
    Made made = MakeFrom(test::BaseKeys(), 9, 2.0);
    TInstallWindows& window = *made.window;
    EXPECT_EQ(window.ScaleFactor(), 2.0);
    for (int number = 1; number <= 3; ++number) {
        const TInstallButton& button = window.MenuButton(number);
        const TInstallButton& unscaled = plain.window->MenuButton(number);
        EXPECT_EQ(button.x(), 2 * unscaled.x()) << number;
        EXPECT_EQ(button.y(), 2 * unscaled.y()) << number;
        // Places double exactly, but the size follows the text, and font metrics do not double to
        // the pixel. Hence a tolerance of 2 in height and 8 in width.
        EXPECT_NEAR(button.h(), 2 * unscaled.h(), 2) << number;
        EXPECT_NEAR(button.w(), 2 * unscaled.w(), 8) << number;
    }
    // Twice the edges of the unscaled window: 2 * 460 = 920 and 2 * 392 = 784, and for btnCancel 2
    // * 467 = 934 and 2 * 368 = 736.
    EXPECT_EQ(window.btnInstall->x() + window.btnInstall->w(), 920);
    EXPECT_EQ(window.btnInstall->y() + window.btnInstall->h(), 784);
    EXPECT_EQ(window.btnCancel->x(), 934);
    EXPECT_EQ(window.btnCancel->y(), 736);
    EXPECT_EQ(window.lbDialogTitle->x(), 38);
    EXPECT_EQ(window.lbDialogTitle->w(), 652);
    EXPECT_EQ(window.InfoText->h(), 426);
    EXPECT_EQ(window.Page1->w(), 2 * plain.window->Page1->w());
    EXPECT_EQ(window.bgImage2->h(), 2 * plain.window->bgImage2->h());

    window.ShowPlaced();
    test::ProcessPendingEvents();
    EXPECT_EQ(window.w(), 2 * 606);
    EXPECT_EQ(window.h(), 2 * 400);
    // Opens the component page, which fills the list; without it there would be no rows to point
    // at.
    ClickWidget(window.MenuButton(2));
    TCheckListBox& list = window.CheckList();
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.RowHeight(), 2 * TCheckListBox::kRowHeight);
    // Row 1 begins one scaled row height below the top of the list, and 12 pixels more lie well
    // inside it.
    test::MovePointerTo(window, list.x() + 200, list.y() + 2 * TCheckListBox::kRowHeight + 12);
    EXPECT_EQ(list.CurrentRow(), 1);
    ClickAt(window, list.x() + 10, list.y() + 2 * TCheckListBox::kRowHeight + 12);  // the box of row 1
    EXPECT_TRUE(list.Checked(1));

    // The window's limit of four screens holds for the scaled size: a width just over two
    // screens, doubled, is cut to four screens.
    const Screen screen = ScreenSize();
    Keys keys = test::BaseKeys();
    // Doubled, this is 4 * width + 20, just over the limit. On a screen 1024 wide, 2058 becomes
    // 4116 and is cut to 4096. The height of 300 is far from the limit and simply becomes 600.
    test::SetKey(keys, "ImageSizeWidth", std::to_string(2 * screen.width + 10));
    test::SetKey(keys, "ImageSizeHeight", "300");
    const Made wide = MakeFrom(keys, 9, 2.0);
    EXPECT_EQ(wide.window->w(), 4 * screen.width);
    EXPECT_EQ(wide.window->h(), 600);
}

TEST(MainWindow, PagesComeToTheFrontByClicksAndKeepTheirState) {
    Made made = MakeFrom(test::BaseKeys());
    TInstallWindows& window = *made.window;
    window.ShowPlaced();
    test::ProcessPendingEvents();

    ClickWidget(window.MenuButton(2));  // Action1,Action2: the component page
    EXPECT_EQ(made.launcher->Controller().FrontPage(), Page::Component);
    EXPECT_FALSE(window.Page1->visible());
    TCheckListBox& list = window.CheckList();
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.RowText(0), "Component one");
    // The first component is ticked and current when the page opens, without any input.
    EXPECT_TRUE(list.Checked(0));
    EXPECT_EQ(list.CurrentRow(), 0);
    Pixels pixels = Pixels::Capture(window);
    // The picture has changed from red to green, so the component page is really drawn and not
    // only marked as visible.
    EXPECT_TRUE(Near(pixels.At(590, 20), kSecondGreen)) << pixels.At(590, 20);

    // The list takes the focus when the pointer moves over it, and the description follows.
    EXPECT_FALSE(list.HasFocus());
    // One row height and 6 pixels below the top of the list is inside row 1. No button is pressed:
    // moving there is enough to change the current row.
    test::MovePointerTo(window, list.x() + 100, list.y() + TCheckListBox::kRowHeight + 6);
    EXPECT_TRUE(list.HasFocus());
    EXPECT_EQ(list.CurrentRow(), 1);
    // The backslash and n of the configuration have become a line feed followed by a carriage
    // return.
    EXPECT_EQ(window.InfoText->Text(), "The second\n\rcomponent");
    ClickAt(window, list.x() + 5, list.y() + TCheckListBox::kRowHeight + 6);  // the box of row 1
    EXPECT_TRUE(list.Checked(1));
    // The tick goes through to the launcher's state, where the entries are counted from 0 like the
    // rows.
    EXPECT_TRUE(made.launcher->State().LaunchList[1].Selected);

    // Cancel returns to the menu page and does not undo the ticks.
    ClickWidget(*window.btnCancel);
    EXPECT_EQ(made.launcher->Controller().FrontPage(), Page::Menu);
    EXPECT_FALSE(window.Page2->visible());
    EXPECT_TRUE(list.Checked(1));  // kept until the page opens again
    pixels = Pixels::Capture(window);
    EXPECT_TRUE(Near(pixels.At(590, 20), kMainRed)) << pixels.At(590, 20);
    // The button that opened the page is not left highlighted behind it.
    EXPECT_FALSE(window.MenuButton(2).Hovered());
}

TEST(MainWindow, CreationErrorsAreShownAndTheWindowGoesOnAsFarAsItWasBuilt) {
    // The length is given because the bytes contain zeros, at which a plain C string would end: 8
    // bytes of PNG signature, 4 of chunk length and 4 of chunk name make 16.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    struct Case {
        const char* name;
        const char* key;
        const char* value;  // nullptr: the key is missing
        const char* text;
        int configuredButtons;  // menu buttons that got their positions
        bool sized;             // the window got its configured size
    };
    // The cases fail at different points and so show the order of creation: the size comes first,
    // then the buttons by number, then the pictures. A bad left edge for button 7 leaves six
    // buttons placed, a missing height leaves none, and a bad picture comes after all eleven.
    const Case cases[] = {
        {"bad button position", "Button7Left", "18px", "'18px' is not a valid integer value.", 6, true},
        {"no height", "ImageSizeHeight", nullptr, "'' is not a valid integer value.", 0, false},
        {"picture not a JPEG", "MainImage", "logo.png", "JPEG error #53.", 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys = test::BaseKeys();
        if (c.value) {
            test::SetKey(keys, c.key, c.value);
        } else {
            test::RemoveKey(keys, c.key);
        }
        TestDisc disc;
        auto pictures = TestDisc::DefaultPictures();
        // Added to the default pictures, so the file is found in the archive and fails only when
        // it is decoded.
        pictures.emplace_back("logo.png", png);
        disc.Write(keys, pictures);
        // Must be there before MakeLauncher, because the error box opens while the launcher is
        // being made and nothing else would close it.
        MessageBoxAnswerer answerer;
        auto launcher = test::MakeLauncher(disc);
        TInstallWindows* window = &launcher->Window();
        // An ASSERT, since the lines below read the first element.
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].text, c.text);
        EXPECT_EQ(answerer.Seen()[0].caption, "Test Launcher");
        EXPECT_EQ(answerer.Seen()[0].icon, MessageIcon::Stop);

        // Steps before the failure took effect, the ones after did not.
        EXPECT_STREQ(window->label(), "Test Launcher");
        // Only the width tells a configured window from an unconfigured one, as the configured
        // height equals the initial 400.
        EXPECT_EQ(window->w(), c.sized ? 606 : 600);
        EXPECT_EQ(window->h(), c.sized ? 400 : 400);
        for (int number = 1; number <= 11; ++number) {
            const int designX = 18;
            // In the first case button 6 is at 26, while button 7 is still at its initial 18.
            EXPECT_EQ(window->MenuButton(number).x(), number <= c.configuredButtons ? 20 + number : designX) << number;
        }
        // Neither picture is set in any of the cases: a failure with the first one also keeps the
        // second from being loaded.
        EXPECT_TRUE(window->bgImage1->Picture().Empty());
        EXPECT_TRUE(window->bgImage2->Picture().Empty());
        // The archive is closed after a failure too, not left open in the state.
        EXPECT_FALSE(launcher->State().config.InstallJar.IsOpen());

        // It is shown and placed all the same, with the menu page in front.
        const OuterGeometry outer = window->ShowPlaced();
        EXPECT_TRUE(test::IsMapped(*window));
        EXPECT_EQ(outer.x, PlacementEdge(ScreenSize().width, window->w()));
        EXPECT_EQ(launcher->Controller().FrontPage(), Page::Menu);
    }
}

TEST(MainWindow, AFailureBeforeTheTitleIsSetShowsTheInitialTitle) {
    TestDisc disc;
    disc.WriteFile("autorun.inf", "[CONFIG]\r\nSKU=ENT\r\n");  // and no install.jar
    MessageBoxAnswerer answerer;
    auto launcher = test::MakeLauncher(disc);
    TInstallWindows* window = &launcher->Window();
    // Exactly one box: the first failure ends the sequence, so no further errors follow from the
    // missing configuration.
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, "Archive does not exist - Filename is blank.");
    EXPECT_EQ(answerer.Seen()[0].caption, "Installer");
    EXPECT_STREQ(window->label(), "Installer");
    EXPECT_EQ(window->w(), 600);
    // The dialogs exist: they were made before the configuration was loaded.
    EXPECT_NE(window->Dialog(DialogKind::Info), nullptr);
    EXPECT_NE(window->Dialog(DialogKind::Delay), nullptr);
}

TEST(MainWindow, EventErrorsAreShownAndTheWindowGoesOn) {
    Keys keys = test::BaseKeys();
    // The catalogue of BaseKeys has two actions, so the name is well formed but leads to an entry
    // that does not exist.
    test::SetKey(keys, "Button1Action", "Action9");  // names no catalogue entry
    Made made = MakeFrom(keys);
    TInstallWindows& window = *made.window;
    window.ShowPlaced();
    // The answerer inside MakeFrom is gone by now, and the boxes below come from events.
    MessageBoxAnswerer answerer;
    ClickWidget(window.MenuButton(1));
    // The unknown action does no harm yet: the page opens, and the error comes only when Install
    // runs the entry.
    ASSERT_EQ(made.launcher->Controller().FrontPage(), Page::Component);
    ClickWidget(*window.btnInstall);  // slot 0 is ticked: Install runs Action9
    test::ProcessPendingEvents();

    // Error carries its own text, which must arrive unchanged, with nothing added after the
    // bracket.
    made.launcher->Controller().Guarded([] { throw Error("Ends with a bracket (x)"); });
    made.launcher->Controller().Guarded([] { throw std::bad_alloc(); });
    // Reserving more than max_size throws std::length_error, not bad_alloc, and is to be reported
    // as lack of memory all the same.
    made.launcher->Controller().Guarded([] { std::vector<char>().reserve(std::vector<char>().max_size() + 1); });
    // A call that does not throw must not open a box; the count of four below would show it.
    made.launcher->Controller().Guarded([] {});
    // In the order of the events: the failed Install first, then the three calls that throw.
    const std::vector<std::string> expected = {"Range check error.", "Ends with a bracket (x)", "Out of memory.",
                                               "Out of memory."};
    ASSERT_EQ(answerer.Seen().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(answerer.Seen()[i].text, expected[i]);
        EXPECT_EQ(answerer.Seen()[i].caption, "Test Launcher");
        EXPECT_EQ(answerer.Seen()[i].icon, MessageIcon::Stop);
    }
    // After the failed installation the menu page is in front again.
    EXPECT_EQ(made.launcher->Controller().FrontPage(), Page::Menu);
    EXPECT_TRUE(test::IsMapped(window));
}

TEST(MainWindow, PlainMessagesCarryTheApplicationTitleAndNoIcon) {
    Made made = MakeFrom(test::BaseKeys());
    made.window->ShowPlaced();
    MessageBoxAnswerer answerer;
    made.launcher->Controller().ShowMessage("No such file or directory");
    // The line break pair and the ampersand, which FLTK labels can take as a shortcut mark, must
    // stay in the text as they are.
    made.launcher->Controller().ShowMessage("Two\n\rlines & more");
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[0].caption, "Test Launcher");
    EXPECT_EQ(answerer.Seen()[0].text, "No such file or directory");  // no full stop added
    EXPECT_EQ(answerer.Seen()[0].icon, MessageIcon::Plain);
    EXPECT_EQ(answerer.Seen()[1].text, "Two\n\rlines & more");
}

TEST(MainWindow, TheLanguagesCharacterSetReachesEveryFontAndEveryDialog) {
    // Language 17 is paired with charset 128, and the other two with charset 1.
    const struct {
        std::uint16_t language;
        const char* suffix;
        int charset;
    } cases[] = {{17, "_ja", 128}, {7, "_de", 1}, {9, "", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TestDisc disc;
        // The archive holds the properties only under the entry name for this suffix, so the
        // absence of error boxes shows that the launcher looked for the right one.
        disc.Write(test::BaseKeys(), TestDisc::DefaultPictures(), c.suffix);
        MessageBoxAnswerer answerer;
        auto launcher = test::MakeLauncher(disc, c.language, c.language == 17 ? 932 : 1252);
        TInstallWindows* window = &launcher->Window();
        EXPECT_TRUE(answerer.Seen().empty());
        // The window's own font, eleven menu buttons and six controls of the component page make
        // the 18 values compared below. A control added here changes that count.
        std::vector<int> fonts = {window->Font().charset};
        for (int number = 1; number <= 11; ++number) fonts.push_back(window->MenuButton(number).Font().charset);
        fonts.push_back(window->btnCancel->Font().charset);
        fonts.push_back(window->btnInstall->Font().charset);
        fonts.push_back(window->InfoText->Font().charset);
        fonts.push_back(window->CheckList().Font().charset);
        fonts.push_back(window->lbCompInfo->Font().charset);
        fonts.push_back(window->lbDialogTitle->Font().charset);
        EXPECT_EQ(fonts, std::vector<int>(18, c.charset));
        // The dialogs' own choice came from the test process's locale; this one holds.
        std::vector<int> dialogs;
        for (const DialogKind kind :
             {DialogKind::Info, DialogKind::OKCancel, DialogKind::RetryCancel, DialogKind::Delay}) {
            const TDialogForm& dialog = *window->Dialog(kind);
            dialogs.push_back(dialog.MessageText->Charset());
            for (const DialogResult result : {DialogResult::OK, DialogResult::Retry, DialogResult::Cancel}) {
                // Button returns null for a result the dialog has no button for, so every dialog
                // can be asked for all three.
                if (const DialogButton* button = dialog.Button(result)) dialogs.push_back(button->Charset());
            }
        }
        // Four message texts and five buttons. The fixed count keeps the comparison below from
        // passing on a list that lacks some of them.
        ASSERT_EQ(dialogs.size(), 9u);
        EXPECT_EQ(dialogs, std::vector<int>(dialogs.size(), c.charset));
    }
}

// The window's code page is the state's, not the test process's: a Western-language window on
// a Shift-JIS medium (AUTORUN_CODEPAGE=932) decodes its captions and tooltips in 932.
TEST(MainWindow, TextsDecodeInTheStatesCodePage) {
    test::Keys keys = test::BaseKeys();
    // The second byte of the first character is 0x5C, the code of a backslash. In code page 932 it
    // belongs to the character and must not be read as the start of an escape.
    test::SetKey(keys, "Button1Text", "\x83\x5C\x83\x74\x83\x67");  // "soft" in katakana, Shift-JIS
    test::SetKey(keys, "Button1ToolTip", "\x95\x5C");               // "table"
    TestDisc disc;
    disc.Write(keys, TestDisc::DefaultPictures());
    // Language 9 with code page 932: the code page is given on its own and does not follow from
    // the language.
    auto launcher = test::MakeLauncher(disc, 9, 932);
    TInstallWindows* window = &launcher->Window();
    // The two configured bytes have become the UTF-8 form of the same character, which is the
    // encoding FLTK draws.
    EXPECT_STREQ(window->MenuButton(1).tooltip(), "\xE8\xA1\xA8");
    EXPECT_EQ(window->MenuButton(1).Font().ansiCodePage, 932u);
    EXPECT_EQ(window->CheckList().Font().ansiCodePage, 932u);
}

TEST(MainWindow, DialogsAreGoneAfterCloseDialogsAndAreNotShownAgain) {
    Made made = MakeFrom(test::BaseKeys());
    TInstallWindows& window = *made.window;
    made.launcher->Controller().View().CloseDialogs();
    EXPECT_EQ(window.Dialog(DialogKind::Info), nullptr);
    EXPECT_EQ(window.Dialog(DialogKind::OKCancel), nullptr);
    EXPECT_EQ(window.Dialog(DialogKind::RetryCancel), nullptr);
    EXPECT_EQ(window.Dialog(DialogKind::Delay), nullptr);
    // No answerer is running, so a box or dialog that did open would leave the test waiting. All
    // four calls must return at once, and the two that ask a question answer false.
    made.launcher->Controller().ShowInfoDialog("Title", "Text");
    EXPECT_FALSE(made.launcher->Controller().ShowOKCancelDialog("Title", "Text"));
    EXPECT_FALSE(made.launcher->Controller().ShowRetryCancelDialog("Title", "Text"));
    made.launcher->Controller().ShowDelayDialog("Title", "Text", 5);
    // The charset still reaches the window's own font when there are no dialogs left to pass it
    // to.
    window.ApplyCharset(128);  // no dialog to reach
    EXPECT_EQ(window.Font().charset, 128);
}

TEST(MainWindow, EscapeLeavesItOpenTheWindowManagersCloseAndExitCloseIt) {
    {
        Made made = MakeFrom(test::BaseKeys());
        TInstallWindows& window = *made.window;
        window.ShowPlaced();
        // Puts the pointer on the window but above all menu buttons, whose tops begin at 115,
        // before the key is sent.
        test::MovePointerTo(window, 400, 50);
        test::Xdotool({"key", "Escape"});
        EXPECT_TRUE(window.shown());
        test::SendWindowManagerClose(window);
        // The close request arrives as an event and takes effect only when it is handled.
        test::ProcessPendingEvents();
        EXPECT_FALSE(window.shown());
    }
    {
        Made made = MakeFrom(test::BaseKeys());
        TInstallWindows& window = *made.window;
        window.ShowPlaced();
        ClickWidget(window.MenuButton(3));  // $EXIT$
        EXPECT_FALSE(window.shown());
        // Leaving through the Exit button also takes the dialogs down.
        EXPECT_EQ(window.Dialog(DialogKind::Info), nullptr);
    }
}

TEST(SingleInstance, FindsTheMainWindowAlsoInsideAWindowManagersFrame) {
    // No main window may be left on the display by an earlier test, or the search would find that
    // one.
    EXPECT_EQ(FindTopLevelWindow(kMainWindowClass), 0u);
    Made made = MakeFrom(test::BaseKeys());
    EXPECT_EQ(FindTopLevelWindow(kMainWindowClass), 0u);  // made, not shown: no X window yet
    made.window->ShowPlaced();
    const ::Window client = fl_xid(made.window);
    EXPECT_EQ(FindTopLevelWindow(kMainWindowClass), client);
    EXPECT_EQ(FindTopLevelWindow("SomethingElse"), 0u);

    const ::Window root = RootWindow(fl_display, fl_screen);
    // Stands in for a window manager's frame. It has no class of its own, so the search has to
    // look inside it.
    const ::Window frame = XCreateSimpleWindow(fl_display, root, 0, 0, 700, 500, 0, 0, 0);
    XReparentWindow(fl_display, client, frame, 4, 24);
    XSync(fl_display, False);
    // The result must be the client itself, not the frame that is now the child of the root.
    EXPECT_EQ(FindTopLevelWindow(kMainWindowClass), client);
    // Moved back before the frame is destroyed, because destroying an X window destroys its
    // children too, and FLTK still uses this one.
    XReparentWindow(fl_display, client, root, 0, 0);
    XDestroyWindow(fl_display, frame);
    XSync(fl_display, False);
    // Lets FLTK handle the events of the two moves while the window still exists.
    test::ProcessPendingEvents();
}

}  // namespace
}  // namespace autorun
