// TInstallButton on real windows under Xvfb: pixels read back from the X server, pointer
// input made by xdotool (XTEST), so FLTK sees the same events a user makes.
// gtest before FLTK's drawing header, which brings in X11's macros (None, Bool, ...).
#include <gtest/gtest.h>

#include "ui/fltk/install_button.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pixels.h"
#include "ui/fltk/fltk_style.h"

namespace autorun {
namespace {

using test::Area;
using test::Pixels;
using test::Rgb;
using test::RgbOf;

// The border colour every painted button is checked against. The ink count in the cut-caption test
// leaves it out as well, so a button drawn with blue text would show no ink there.
const Rgb kBlue{0, 0, 255};
const TColor kBackground = RgbColor(200, 100, 50);  // the page behind the buttons
const FontSpec kButtonFont{13, true, kDefaultCharset};

// Pixels. Layout tests derive the expected button size and text rectangle from this, so they hold
// for whatever font the machine supplies.
struct TextSize {
    int width;
    int height;
};

// The launcher's one text measure: advance width and ascent + descent.
TextSize Measure(const FontSpec& font, const std::string& utf8) {
    // fl_font sets FLTK's current font, which fl_width and fl_height then read; measuring first
    // would use the font left by the last drawing. The width is fractional and rounds to the
    // nearest pixel, so 47.6 becomes 48.
    fl_font(FltkFace(font), font.height);
    return TextSize{static_cast<int>(std::lround(fl_width(utf8.c_str()))), fl_height()};
}

// A window with one page (a group filling it), as the launcher places its buttons.
class ButtonWindow {
public:
    // Constructing a window or group makes it FLTK's current group, and new widgets join that
    // group by themselves. So page_ lands in window_ without an add call, and the two end calls
    // close them from the inside out; left open, the page would also collect widgets a test
    // creates on its own.
    explicit ButtonWindow(bool doubleBuffered = true) {
        window_.reset(doubleBuffered ? new Fl_Double_Window(10, 10, 480, 420) : new Fl_Window(10, 10, 480, 420));
        window_->color(ResolveColor(kBackground));
        page_ = new Fl_Group(0, 0, 480, 420);
        page_->end();
        window_->end();
    }

    // Sizes the button before adding it, so the given rectangle is in place when the button gets a
    // parent. The page owns the button and deletes it with the window; the reference must not
    // outlive this ButtonWindow.
    TInstallButton& Place(int x, int y, int w, int h) {
        auto* button = new TInstallButton();
        button->resize(x, y, w, h);
        page_->add(button);
        return *button;
    }

    // A button as the component page has them: 13 px bold black text on the button face.
    TInstallButton& PlaceStyled(int x, int y) {
        // 39 x 27 is the size a fresh button has. It stays until a caption, margin or font change
        // lays the button out, so tests that need a fitted width call FitWidthToText and
        // SetCaption themselves.
        TInstallButton& button = Place(x, y, 39, 27);
        button.SetFont(kButtonFont);
        button.SetFontColor(clBlack);
        button.SetColor(clBtnFace);
        button.SetHighlightColor(clNavy);
        return button;
    }

    void Show() { test::ShowAndDraw(*window_); }
    Pixels Capture() const { return Pixels::Capture(*window_); }
    Fl_Window& Window() { return *window_; }

    // Pointer input, in the window's coordinates.
    void MoveTo(int x, int y) {
        // The tests read the button's state right after this returns, so they depend on Xdotool
        // having had the pointer events handled by then.
        test::Xdotool(
            {"mousemove", "--window", std::to_string(test::WindowId(*window_)), std::to_string(x), std::to_string(y)});
    }

private:
    // Owns the whole widget tree: deleting the window deletes the page, and the page deletes its
    // buttons. page_ is therefore a plain pointer and must not be deleted separately.
    std::unique_ptr<Fl_Window> window_;
    Fl_Group* page_ = nullptr;
};

// Pixels of the button's body that are not body colour: the text's ink.
Area InkBounds(const Pixels& pixels, const TInstallButton& b) {
    // The interior leaves out one border pixel at the left and top and two at the right and
    // bottom; right and bottom of an Area are exclusive. For a 39 x 27 button at (100, 100) it
    // covers columns 101 to 136, with the border in columns 100, 137 and 138. Blended glyph edges
    // count as ink too, and a button without a drawn caption gives an empty area.
    const Rgb body = RgbOf(b.Color());
    const Area interior{b.x() + 1, b.y() + 1, b.x() + b.w() - 2, b.y() + b.h() - 2};
    return pixels.Bounds(interior, [&](Rgb c) { return c != body; });
}

// Moves an area without resizing it; a pressed button's ink is expected to be the normal ink
// shifted by (1, 1).
Area Shifted(Area a, int dx, int dy) { return Area{a.left + dx, a.top + dy, a.right + dx, a.bottom + dy}; }

// Coordinates are relative to the button's own corner, as TextRect reports them, not to the
// window.
TInstallButton::TRect RectOf(int left, int top, TextSize text) {
    return TInstallButton::TRect{left, top, left + text.width, top + text.height};
}

// Every test here starts unhovered, so a pointer test has to move onto the button before it
// presses.
class InstallButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Park the pointer away from the test windows and forget earlier clicks, so that a
        // click of one test is not the first half of a double click in the next.
        test::Xdotool({"mousemove", "1270", "1010"});
        Fl::event_is_click(0);
    }
};

// --- Painting -----------------------------------------------------------------------------

struct PaintCase {
    const char* name;
    int width, height;
    // When false, color is ignored and the button keeps the colour it was constructed with.
    bool setColor;
    TColor color;
    Rgb body;
};

// Compares every pixel of the button, plus a ring one pixel wide around it, with a computed
// expectation, so both a missing border line and paint outside the button are caught.
TEST_F(InstallButtonTest, PaintsBlueBorderOfOneAndTwoPixelsAndFillsTheBody) {
    const PaintCase cases[] = {
        {"green 100x24", 100, 24, true, RgbColor(0, 255, 0), Rgb{0, 255, 0}},
        {"fresh button: black body", 39, 27, false, 0, Rgb{0, 0, 0}},
        {"Color -1 paints black", 60, 20, true, -1, Rgb{0, 0, 0}},
        {"unknown system colour paints black", 60, 20, true, SystemColor(0x50), Rgb{0, 0, 0}},
        {"clBtnFace", 60, 20, true, clBtnFace, RgbOf(clBtnFace)},
        {"mid grey", 60, 20, true, 0x626262, Rgb{0x62, 0x62, 0x62}},
        {"3x3 is all border", 3, 3, true, RgbColor(0, 255, 0), kBlue},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonWindow win;
        TInstallButton& b = win.Place(50, 60, c.width, c.height);
        if (c.setColor) b.SetColor(c.color);
        win.Show();
        const Pixels pixels = win.Capture();
        int wrong = 0;
        // Starts at -1 and ends at the height itself, which adds the row above and the row below
        // the button; the columns do the same.
        for (int y = -1; y <= c.height; ++y) {
            for (int x = -1; x <= c.width; ++x) {
                const bool outside = x < 0 || y < 0 || x >= c.width || y >= c.height;
                // On a 3 x 3 button the last two columns begin at 3 - 2 = 1, so columns 0, 1 and 2
                // are all border and no body pixel is left.
                const bool border = x == 0 || y == 0 || x >= c.width - 2 || y >= c.height - 2;
                // Outside has to be decided first: x equal to the width also satisfies the border
                // condition and would be expected blue instead of page colour.
                const Rgb expected = outside ? RgbOf(kBackground) : border ? kBlue : c.body;
                const Rgb seen = pixels.At(50 + x, 60 + y);
                // Counts every mismatch but prints the first five, so a wholly wrong button does
                // not flood the log.
                if (seen != expected && ++wrong <= 5) {
                    ADD_FAILURE() << "at (" << x << ", " << y << "): " << seen << ", expected " << expected;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(InstallButtonTest, ZeroWidthButtonIsNotSeen) {
    ButtonWindow win;
    TInstallButton& b = win.PlaceStyled(100, 100);
    // Stored here and applied by the layout that SetCaption triggers. The width becomes 0 while
    // the height still follows the text.
    b.SetMaxWidth(0);
    b.SetCaption("Install");
    EXPECT_EQ(b.w(), 0);
    EXPECT_GT(b.h(), 0);
    win.Show();
    const Pixels pixels = win.Capture();
    // The area spans ten columns on either side of x = 100, so even a stray border line of the
    // empty button would be counted.
    EXPECT_EQ(pixels.Count(Area{90, 90, 110, 100 + b.h() + 5}, [](Rgb c) { return c != RgbOf(kBackground); }), 0);
}

// --- Layout ---------------------------------------------------------------------------------

struct FitCase {
    const char* name;
    std::string caption;  // bytes as configured
    // Tells the button how to decode the caption bytes; the expected size is measured from the
    // UTF-8 form of the same text.
    int charset;
    std::string utf8;  // what is drawn
};

// With a text 48 pixels wide, fitting stores 48 + 26 = 74 as MaxWidth, and the layout then centres
// the text at (74 - 48) / 2 = 13. The height is the text height plus the margin of 4 above and
// below.
TEST_F(InstallButtonTest, FittedButtonCentresItsTextThirteenPixelsFromTheSides) {
    const FitCase cases[] = {
        {"latin", "Install", kDefaultCharset, "Install"},
        {"long latin", "Install the selected components", kDefaultCharset, "Install the selected components"},
        {"Shift-JIS with charset 128", "\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5B\x83\x8B", kShiftJisCharset,
         "\xE3\x82\xA4\xE3\x83\xB3\xE3\x82\xB9\xE3\x83\x88\xE3\x83\xBC\xE3\x83\xAB"},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonWindow win;
        TInstallButton& b = win.PlaceStyled(20, 30);
        // Has to come before fitting: the width depends on the characters the bytes decode to.
        b.SetFontCharset(c.charset);
        const FontSpec font{13, true, c.charset};
        const TextSize text = Measure(font, c.utf8);

        b.FitWidthToText(c.caption);
        EXPECT_EQ(b.MaxWidth(), text.width + 26);
        // FitWidthToText has changed MaxWidth alone; the size follows when SetCaption lays the
        // button out.
        EXPECT_EQ(b.w(), 39) << "fitting neither lays out nor draws";
        b.SetCaption(c.caption);
        EXPECT_EQ(b.w(), text.width + 26);
        EXPECT_EQ(b.h(), 2 * 4 + text.height);
        EXPECT_EQ(b.x(), 20);
        EXPECT_EQ(b.y(), 30);
        EXPECT_EQ(b.TextRect(), RectOf(13, 4, text));

        win.Show();
        const Area ink = InkBounds(win.Capture(), b);
        // Stops the case here, as the bounds of an empty area would say nothing about where the
        // text is.
        ASSERT_FALSE(ink.Empty()) << "the caption is drawn";
        EXPECT_GE(ink.left, b.x() + 13);
        // One pixel of slack, because the ink of a glyph may reach slightly past its advance
        // width.
        EXPECT_LE(ink.right, b.x() + 13 + text.width + 1);
        EXPECT_GE(ink.top, b.y() + 4);
        EXPECT_LE(ink.bottom, b.y() + 4 + text.height);
    }
}

// SetTextMargin and SetFont each lay the button out at once, without a new caption. The width
// stays at MaxWidth and the text is centred in it: a text 47 pixels wide starts at (120 - 47) / 2
// = 36, the half pixel dropped.
TEST_F(InstallButtonTest, FontAndMarginChangesLayOutAgain) {
    ButtonWindow win;
    TInstallButton& b = win.PlaceStyled(20, 30);
    b.SetMaxWidth(120);
    b.SetCaption("Install");
    const TextSize bold13 = Measure(kButtonFont, "Install");
    EXPECT_EQ(b.h(), 8 + bold13.height);

    b.SetTextMargin(6);
    EXPECT_EQ(b.h(), 12 + bold13.height);
    EXPECT_EQ(b.TextRect(), RectOf((120 - bold13.width) / 2, 6, bold13));

    const FontSpec big{20, false, kDefaultCharset};
    b.SetFont(big);
    const TextSize regular20 = Measure(big, "Install");
    EXPECT_EQ(b.h(), 12 + regular20.height);
    EXPECT_EQ(b.TextRect(), RectOf((120 - regular20.width) / 2, 6, regular20));
}

TEST_F(InstallButtonTest, AlignedButtonsKeepTheirCornerThroughEveryLayout) {
    ButtonWindow win;
    // Places the right edge at 460 and the bottom edge at 392. With alRight a layout keeps these
    // two edges and moves x and y, whereas the second button has the default alLeft and keeps its
    // top-left corner.
    TInstallButton& install = win.PlaceStyled(460 - 39, 392 - 27);
    install.SetAlign(alRight);
    TInstallButton& cancel = win.PlaceStyled(467, 368);
    win.Show();
    // The same two buttons go through all the combinations, so each layout starts from the size
    // the last one left and a drift of one pixel would add up. No two captions in a row are equal,
    // not even across margins, where "Install" follows "A"; SetCaption would skip an unchanged
    // one.
    const std::string captions[] = {"Install", "Install everything that is ticked", "", "OK", "A"};
    const int margins[] = {4, 9, 0};
    for (const int margin : margins) {
        for (const std::string& caption : captions) {
            SCOPED_TRACE("margin " + std::to_string(margin) + ", caption \"" + caption + "\"");
            for (TInstallButton* b : {&install, &cancel}) {
                // The new margin lays out with the previous caption first; then the width is
                // stored, and SetCaption applies it. The corner has to survive both layouts.
                b->SetTextMargin(margin);
                b->FitWidthToText(caption);
                b->SetCaption(caption);
            }
            EXPECT_EQ(install.x() + install.w(), 460);
            EXPECT_EQ(install.y() + install.h(), 392);
            EXPECT_EQ(cancel.x(), 467);
            EXPECT_EQ(cancel.y(), 368);
        }
    }
}

TEST_F(InstallButtonTest, ShrinkingButtonUncoversThePageBehindIt) {
    ButtonWindow win;
    TInstallButton& b = win.PlaceStyled(460 - 39, 392 - 27);
    b.SetAlign(alRight);
    b.FitWidthToText("Install everything that is ticked");
    b.SetCaption("Install everything that is ticked");
    win.Show();
    // Taken before the button shrinks, since its old rectangle cannot be read back afterwards.
    const Area wide{b.x(), b.y(), b.x() + b.w(), b.y() + b.h()};

    b.FitWidthToText("OK");
    b.SetCaption("OK");
    const Pixels pixels = win.Capture();
    // The right edge is fixed, so shrinking moves the left edge to the right. If the button went
    // from x = 160 to x = 414, the strip from 160 up to but not including 414 must show the page
    // again.
    const Area uncovered{wide.left, wide.top, b.x(), wide.bottom};
    // An empty strip would hold no wrong pixels and let the next check pass without testing
    // anything.
    ASSERT_FALSE(uncovered.Empty());
    EXPECT_EQ(pixels.Count(uncovered, [](Rgb c) { return c != RgbOf(kBackground); }), 0);
    EXPECT_EQ(pixels.At(b.x(), b.y()), kBlue);
}

TEST_F(InstallButtonTest, CaptionWiderThanTheButtonIsCentredAndCutAtBothEdges) {
    ButtonWindow win;
    TInstallButton& b = win.PlaceStyled(100, 100);
    b.SetMaxWidth(40);
    const std::string caption = "MMMMMMMMMMMMMMMMMMMMM";
    b.SetCaption(caption);
    const TextSize text = Measure(kButtonFont, caption);
    // The rest of the test rests on the text overflowing, whatever font was found.
    ASSERT_GT(text.width, 40);
    EXPECT_EQ(b.w(), 40);
    // Centring truncates toward zero: half of a negative odd surplus rounds up, not down.
    const int left = -((text.width - 40) / 2);
    // A text 101 pixels wide has 61 too many: it starts at -30, where rounding down would give
    // -31. The rectangle keeps the full text width, from -30 to 71, and the cut at the edges
    // happens in painting.
    EXPECT_EQ(b.TextRect(), RectOf(left, 4, text));

    win.Show();
    const Pixels pixels = win.Capture();
    const Rgb body = RgbOf(clBtnFace);
    // Just the rows matter; inkIn supplies the columns.
    const Area textRows{0, b.y() + 4, 0, b.y() + 4 + text.height};
    // Glyphs are at most a few pixels apart: some ink lies within 3 columns of each edge.
    auto inkIn = [&](int from, int to) {
        // The border colour is left out along with the body, so border pixels cannot pass for
        // text.
        return pixels.Count(Area{from, textRows.top, to, textRows.bottom},
                            [&](Rgb c) { return c != body && c != kBlue; });
    };
    EXPECT_GT(inkIn(b.x() + 1, b.x() + 4), 0) << "text reaches the left edge";
    // With a width of 40 these are columns 35 to 37, the last three before the two border columns.
    EXPECT_GT(inkIn(b.x() + b.w() - 5, b.x() + b.w() - 2), 0) << "text reaches the right edge";
    EXPECT_EQ(
        pixels.Count(Area{b.x() - 10, b.y(), b.x(), b.y() + b.h()}, [](Rgb c) { return c != RgbOf(kBackground); }), 0)
        << "nothing drawn left of the button";
    EXPECT_EQ(pixels.Count(Area{b.x() + b.w(), b.y(), b.x() + b.w() + 10, b.y() + b.h()},
                           [](Rgb c) { return c != RgbOf(kBackground); }),
              0)
        << "nothing drawn right of the button";
}

// Separates setters that act at once from those that store a value. SetMaxWidth followed by the
// same caption must leave the old width, because an unchanged caption triggers no layout.
TEST_F(InstallButtonTest, SameCaptionDoesNothingAndStoredPropertiesWaitForTheNextLayout) {
    ButtonWindow win;
    TInstallButton& b = win.PlaceStyled(50, 50);
    b.SetMaxWidth(100);
    b.SetCaption("Install");
    win.Show();
    const TInstallButton::TRect rect = b.TextRect();

    b.SetMaxWidth(150);
    b.SetCaption("Install");
    EXPECT_EQ(b.w(), 100);
    // FLTK sets damage bits on a widget when a redraw is requested and clears them when it is
    // drawn, so 0 means no redraw is pending.
    EXPECT_EQ(b.damage(), 0) << "no repaint";

    // The setters run one after another on the same button, so their values pile up: MaxWidth 200
    // replaces the 150 set above and alRight stays for the last step. The margin entry repeats the
    // current value of 4, because a different one would lay out immediately.
    const std::vector<std::pair<const char*, void (*)(TInstallButton&)>> storeOnly = {
        {"Color", [](TInstallButton& x) { x.SetColor(clLime); }},
        {"HighlightColor", [](TInstallButton& x) { x.SetHighlightColor(clRed); }},
        {"MaxWidth", [](TInstallButton& x) { x.SetMaxWidth(200); }},
        {"Align", [](TInstallButton& x) { x.SetAlign(alRight); }},
        {"same TextMargin", [](TInstallButton& x) { x.SetTextMargin(4); }},
    };
    for (const auto& [name, set] : storeOnly) {
        SCOPED_TRACE(name);
        set(b);
        EXPECT_EQ(b.damage(), 0);
        EXPECT_EQ(b.w(), 100);
        EXPECT_EQ(b.x(), 50);
        EXPECT_EQ(b.TextRect(), rect);
    }

    b.SetCaption("Cancel");
    EXPECT_EQ(b.w(), 200) << "the stored MaxWidth applies at the next layout";
    // The right edge was at 50 + 100 = 150 and is kept, so the wider button now starts at 150 -
    // 200 = -50.
    EXPECT_EQ(b.x() + b.w(), 150) << "and so does the stored Align";
}

// The text rectangle is relative to the button and is computed by the button's own layout; a plain
// FLTK resize moves and stretches the widget without running it.
TEST_F(InstallButtonTest, MovingOrResizingFromOutsideKeepsTheTextRect) {
    ButtonWindow win;
    TInstallButton& b = win.PlaceStyled(50, 50);
    b.SetMaxWidth(100);
    b.SetCaption("Install");
    const TInstallButton::TRect rect = b.TextRect();
    b.resize(70, 80, 140, 40);
    EXPECT_EQ(b.TextRect(), rect);
}

TEST_F(InstallButtonTest, WithoutParentNeitherLaysOutNorDraws) {
    Fl_Group group(0, 0, 100, 100);  // being built: FLTK would add new widgets to it
    // Constructed while the group is still open, and yet it must end up without a parent, as the
    // checks below show.
    TInstallButton b;
    group.end();
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(group.children(), 0);
    EXPECT_EQ(b.w(), 39);
    EXPECT_EQ(b.h(), 27);
    b.SetFont(kButtonFont);
    b.FitWidthToText("Install");
    b.SetCaption("Install");
    EXPECT_EQ(b.w(), 39);
    EXPECT_EQ(b.h(), 27);
    EXPECT_TRUE(b.TextRect().Empty());
    // The caption is stored even though there is no parent to lay out in.
    EXPECT_EQ(b.Caption(), "Install");
}

// Code that creates buttons builds on these values, so a changed default shows up here first.
TEST_F(InstallButtonTest, FreshButtonHasTheDocumentedStartValues) {
    TInstallButton b;
    EXPECT_EQ(b.x(), 0);
    EXPECT_EQ(b.y(), 0);
    EXPECT_TRUE(b.visible());
    EXPECT_EQ(b.Align(), alLeft);
    EXPECT_FALSE(b.Hovered() || b.Held() || b.Pressed());
    EXPECT_EQ(b.TextRect(), TInstallButton::TRect{});
    EXPECT_EQ(b.HighlightColor(), 0xFF0000);
    EXPECT_EQ(b.TextMargin(), 4);
    EXPECT_EQ(b.Color(), 0);
    // A layout takes MaxWidth as the button's width, so a placed button needs SetMaxWidth or
    // FitWidthToText before its first caption, or it ends up 5 pixels wide.
    EXPECT_EQ(b.MaxWidth(), 5);
    EXPECT_TRUE(b.Caption().empty());
}

// There is a tooltip while hints are switched on and the text is not empty; otherwise it is null
// rather than an empty string. Switching hints off keeps the stored text.
TEST_F(InstallButtonTest, HintBecomesTheTooltip) {
    TInstallButton b;
    EXPECT_EQ(b.tooltip(), nullptr);
    b.SetHint("Runs the setup program");
    ASSERT_NE(b.tooltip(), nullptr);
    EXPECT_STREQ(b.tooltip(), "Runs the setup program");
    b.SetShowHint(false);
    EXPECT_EQ(b.tooltip(), nullptr);
    b.SetShowHint(true);
    b.SetHint("");
    EXPECT_EQ(b.tooltip(), nullptr);
}

// --- Pointer --------------------------------------------------------------------------------

enum class Act { Move, Down, Up };
// Measured against the button, not the window.
enum class Where { Inside, Outside };

struct Step {
    Act act;
    // Read for Down and Up; moves carry 0.
    int button;  // 1 left, 2 middle, 3 right
    // Read for Move, where it is the destination. For Down and Up it records where the pointer
    // already is.
    Where where;
    // Held lasts from press to release. Pressed is the sunken look: dragging out with the left
    // button down clears it while held stays, and dragging back in restores it.
    bool held, pressed, hovered;  // expected afterwards
};

struct PointerCase {
    const char* name;
    std::vector<Step> steps;
    // Total after the whole series, not per step.
    int clicks;
};

class PointerTest : public InstallButtonTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerTest, FollowsPressMoveAndReleaseAndClicksOnlyOnALeftReleaseInside) {
    ButtonWindow win;
    TInstallButton& b = win.PlaceStyled(100, 100);
    b.FitWidthToText("Install");
    b.SetCaption("Install");
    int clicks = 0;
    b.SetOnClick([&](TInstallButton&) { ++clicks; });
    win.Show();
    // The resting position, taken before any input, against which each step is compared.
    const TInstallButton::TRect normal = b.TextRect();
    const Area normalInk = InkBounds(win.Capture(), b);

    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& s = GetParam().steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        if (s.act == Act::Move) {
            // Outside is 30 pixels to the right of the button, still on the page of the same
            // window.
            const int x = s.where == Where::Inside ? b.x() + b.w() / 2 : b.x() + b.w() + 30;
            win.MoveTo(x, b.y() + b.h() / 2);
        } else {
            test::Xdotool({s.act == Act::Down ? "mousedown" : "mouseup", std::to_string(s.button)});
        }
        EXPECT_EQ(b.Held(), s.held);
        EXPECT_EQ(b.Pressed(), s.pressed);
        EXPECT_EQ(b.Hovered(), s.hovered);
        // The pressed look moves the text one pixel right and down. Both the reported rectangle
        // and the ink on the screen must follow, so a state change without a repaint is caught.
        const int shift = s.pressed ? 1 : 0;
        EXPECT_EQ(b.TextRect(), (TInstallButton::TRect{normal.Left + shift, normal.Top + shift, normal.Right + shift,
                                                       normal.Bottom + shift}));
        // InkBounds compares with the body colour, so the highlight colour under the pointer does
        // not disturb this check.
        EXPECT_EQ(InkBounds(win.Capture(), b), Shifted(normalInk, shift, shift));
    }
    EXPECT_EQ(clicks, GetParam().clicks);
}

// Short names that keep the step table below readable.
constexpr Act Move = Act::Move, Down = Act::Down, Up = Act::Up;
constexpr Where In = Where::Inside, Out = Where::Outside;

// A step reads act, button, where, then held, pressed and hovered afterwards. In
// LeftReleasedOutside, {Move, 0, Out, 1, 0, 0} means the button is still held but neither pressed
// nor hovered, so the release there raises no click. The case name becomes part of the test name,
// which GoogleTest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    InstallButton, PointerTest,
    ::testing::Values(
        PointerCase{"LeftClick", {{Move, 0, In, 0, 0, 1}, {Down, 1, In, 1, 1, 1}, {Up, 1, In, 0, 0, 1}}, 1},
        PointerCase{"LeftReleasedOutside",
                    {{Move, 0, In, 0, 0, 1}, {Down, 1, In, 1, 1, 1}, {Move, 0, Out, 1, 0, 0}, {Up, 1, Out, 0, 0, 0}},
                    0},
        PointerCase{"LeftOutAndBackIn",
                    {{Move, 0, In, 0, 0, 1},
                     {Down, 1, In, 1, 1, 1},
                     {Move, 0, Out, 1, 0, 0},
                     {Move, 0, In, 1, 1, 1},
                     {Up, 1, In, 0, 0, 1}},
                    1},
        PointerCase{"RightClick", {{Move, 0, In, 0, 0, 1}, {Down, 3, In, 1, 1, 1}, {Up, 3, In, 0, 0, 1}}, 0},
        PointerCase{"MiddleClick", {{Move, 0, In, 0, 0, 1}, {Down, 2, In, 1, 1, 1}, {Up, 2, In, 0, 0, 1}}, 0},
        // A right press captures nothing: its moves and release outside do not reach the
        // button, which stays held until a later release over it.
        PointerCase{"RightReleasedOutside",
                    {{Move, 0, In, 0, 0, 1},
                     {Down, 3, In, 1, 1, 1},
                     {Move, 0, Out, 1, 1, 0},
                     {Up, 3, Out, 1, 1, 0},
                     {Move, 0, In, 1, 1, 1},
                     {Down, 1, In, 1, 1, 1},
                     {Up, 1, In, 0, 0, 1}},
                    1}),
    [](const ::testing::TestParamInfo<PointerCase>& p) { return std::string(p.param.name); });

// The parameter chooses the window type: true for a double-buffered window, false for one drawn
// directly.
class ClickWhilePressedTest : public InstallButtonTest, public ::testing::WithParamInterface<bool> {};

// A click handler runs long actions; the button is already drawn pressed on the screen when it
// starts, and drawn normally once it has returned.
TEST_P(ClickWhilePressedTest, ClickIsRaisedBeforeTheReleaseWithTheButtonShownPressed) {
    ButtonWindow win(GetParam());
    TInstallButton& b = win.PlaceStyled(100, 100);
    b.FitWidthToText("Install");
    b.SetCaption("Install");
    win.Show();
    const Area normalInk = InkBounds(win.Capture(), b);
    ASSERT_FALSE(normalInk.Empty());

    int clicks = 0;
    b.SetOnClick([&](TInstallButton& sender) {
        ++clicks;
        EXPECT_EQ(&sender, &b);
        // The handler runs inside the handling of the release, before the state is cleared, so the
        // button still reports held and pressed.
        EXPECT_TRUE(b.Held());
        EXPECT_TRUE(b.Pressed());
        EXPECT_EQ(InkBounds(Pixels::CaptureAsShown(win.Window()), b), Shifted(normalInk, 1, 1));
    });
    win.MoveTo(b.x() + 10, b.y() + 10);
    // Press and release arrive together, as in a quick click: no event-loop pass between them
    // would draw a redraw scheduled by the press.
    test::Xdotool({"mousedown", "1", "mouseup", "1"});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.Pressed());
    // The pointer is still over the button and the text has the highlight colour, but its position
    // must be back to normal.
    EXPECT_EQ(InkBounds(win.Capture(), b), normalInk);
}

// Runs the test once per window type, because a drawing reaches the screen differently in each.
INSTANTIATE_TEST_SUITE_P(InstallButton, ClickWhilePressedTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "DoubleBuffered" : "SingleBuffered");
                         });

// A press by key is the same click: drawn pressed while its handler runs, released after.
TEST_F(InstallButtonTest, PressByKeyRaisesTheClickWithTheButtonShownPressed) {
    ButtonWindow win;
    TInstallButton& b = win.PlaceStyled(100, 100);
    b.FitWidthToText("Install");
    b.SetCaption("Install");
    win.Show();
    const Area normalInk = InkBounds(win.Capture(), b);
    int clicks = 0;
    b.SetOnClick([&](TInstallButton&) {
        ++clicks;
        EXPECT_TRUE(b.Pressed());
        EXPECT_EQ(InkBounds(Pixels::CaptureAsShown(win.Window()), b), Shifted(normalInk, 1, 1));
    });
    // Runs the handler before it returns, without any pointer or queued event, so the count can be
    // checked on the next line.
    b.PressByKey();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b.Pressed() || b.Held());
    EXPECT_EQ(InkBounds(win.Capture(), b), normalInk);
}

// The focus mark: dots in the text colour one pixel inside the body, every other pixel; off
// again, the button is exactly as before.
TEST_F(InstallButtonTest, FocusMarkIsDottedInsideTheBodyAndLeavesNoTrace) {
    ButtonWindow win;
    // Placed without a caption, so any pixel inside the border that is not green belongs to the
    // mark.
    TInstallButton& b = win.Place(50, 60, 100, 24);
    b.SetColor(RgbColor(0, 255, 0));
    b.SetFontColor(clWhite);
    win.Show();
    const Pixels before = win.Capture();
    b.SetFocusMark(true);
    const Pixels marked = win.Capture();
    const Rgb white{255, 255, 255}, green{0, 255, 0};
    // The body covers columns 1 to 97 and rows 1 to 21, so the mark runs along columns 2 and 96
    // and rows 2 and 20. A dot is set where the offsets add up to an even number: (2, 2) gives 4
    // and is white, (3, 2) gives 5 and stays green.
    EXPECT_EQ(marked.At(50 + 2, 60 + 2), white);
    EXPECT_EQ(marked.At(50 + 3, 60 + 2), green);
    EXPECT_EQ(marked.At(50 + 4, 60 + 2), white);
    EXPECT_EQ(marked.At(50 + 2, 60 + 4), white);
    EXPECT_EQ(marked.At(50 + 96, 60 + 20), white);  // the bottom-right corner: (94 + 18) is even
    EXPECT_EQ(marked.At(50 + 1, 60 + 1), green);    // the body's edge stays
    EXPECT_EQ(marked.At(50 + 97, 60 + 2), green);
    b.SetFocusMark(false);
    const Pixels after = win.Capture();
    // Compares all 100 x 24 pixels of the button with the picture taken before the mark was set,
    // border included.
    int differing = 0;
    for (int y = 60; y < 84; ++y) {
        for (int x = 50; x < 150; ++x) differing += after.At(x, y) != before.At(x, y);
    }
    EXPECT_EQ(differing, 0);
}

// Without a settings daemon the double-click time is 500 ms: presses 700 ms apart are clicks.
TEST_F(InstallButtonTest, EverySecondPressOfAQuickSeriesIsADoubleClickWithoutClick) {
    // In a quick series presses 1, 3, 5 and so on click, which makes (presses + 1) / 2 clicks: 3
    // presses give 2, and so do 4. The third press starts a new pair instead of extending the
    // double click. At 700 ms every press counts by itself.
    const struct {
        int presses;
        int delayMs;
        int clicks;
    } cases[] = {{1, 50, 1}, {2, 50, 1}, {3, 50, 2}, {4, 50, 2}, {2, 700, 2}, {3, 700, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.presses) + " presses " + std::to_string(c.delayMs) + " ms apart");
        // SetUp runs once for the whole test, so each case has to clear the click count itself;
        // otherwise its first press could complete a double click begun in the case before.
        Fl::event_is_click(0);
        ButtonWindow win;
        TInstallButton& b = win.PlaceStyled(100, 100);
        b.FitWidthToText("Install");
        b.SetCaption("Install");
        int clicks = 0;
        b.SetOnClick([&](TInstallButton&) { ++clicks; });
        win.Show();
        win.MoveTo(b.x() + 10, b.y() + 10);
        test::Xdotool({"click", "--repeat", std::to_string(c.presses), "--delay", std::to_string(c.delayMs), "1"});
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(b.Held());
        EXPECT_FALSE(b.Pressed());
    }
}

// Tracking is raised once on entry and once on leaving, after Hovered has changed and the text has
// been redrawn. The handler records what it saw, and the checks follow outside it.
TEST_F(InstallButtonTest, HoverDrawsTheTextInTheHighlightColourAndReportsTracking) {
    ButtonWindow win;
    TInstallButton& b = win.PlaceStyled(100, 100);
    b.FitWidthToText("Install");
    b.SetCaption("Install");
    int tracking = 0;
    bool hoveredAtTracking = false;
    Area inkAtTracking;
    b.SetOnTracking([&](TInstallButton&) {
        ++tracking;
        hoveredAtTracking = b.Hovered();
        // Raised after the button has been drawn: the screen already shows the new colour.
        const Pixels pixels = Pixels::CaptureAsShown(win.Window());
        const Rgb colour = RgbOf(b.Hovered() ? clNavy : clBlack);
        inkAtTracking =
            pixels.Bounds(Area{b.x(), b.y(), b.x() + b.w(), b.y() + b.h()}, [&](Rgb c) { return c == colour; });
    });
    win.Show();
    const Area inside{b.x() + 1, b.y() + 1, b.x() + b.w() - 2, b.y() + b.h() - 2};
    // Takes a fresh capture on each call and counts exact matches. Blended glyph edges match
    // neither text colour, so one colour must be present and the other wholly absent.
    auto count = [&](TColor colour) { return win.Capture().Count(inside, [&](Rgb c) { return c == RgbOf(colour); }); };
    EXPECT_GT(count(clBlack), 0);
    EXPECT_EQ(count(clNavy), 0);

    win.MoveTo(b.x() + 5, b.y() + 5);
    EXPECT_TRUE(b.Hovered());
    EXPECT_EQ(tracking, 1);
    EXPECT_TRUE(hoveredAtTracking);
    EXPECT_FALSE(inkAtTracking.Empty());
    EXPECT_GT(count(clNavy), 0);
    EXPECT_EQ(count(clBlack), 0);

    // Both positions lie inside the button, so neither the state nor the number of tracking calls
    // may change.
    win.MoveTo(b.x() + 8, b.y() + 6);
    EXPECT_EQ(tracking, 1) << "moving inside is no entry";

    win.MoveTo(b.x() + b.w() + 20, b.y() + 5);
    EXPECT_FALSE(b.Hovered());
    // The second call is the one for leaving, and by then Hovered is already false.
    EXPECT_EQ(tracking, 2);
    EXPECT_FALSE(hoveredAtTracking);
    EXPECT_FALSE(inkAtTracking.Empty());
    EXPECT_GT(count(clBlack), 0);
    EXPECT_EQ(count(clNavy), 0);
}

}  // namespace
}  // namespace autorun
