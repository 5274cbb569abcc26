// The controller without a display: the start-up sequence on a real medium in a temporary
// directory, its failures, and the events, through a recording face.
#include "launcher/launcher_controller.h"

#include <gtest/gtest.h>

#include <map>

#include "fake_face.h"
#include "platform/error.h"

namespace autorun {
namespace {

using Keys = std::map<std::string, std::string>;

// Builds the texts of a complete medium with a two-entry catalogue; the failure test overwrites
// single keys in its own copy. Positions are computed from the button number: Button1 gets Top
// 120, Button5 gets 200.
Keys MediumKeys() {
    Keys keys = {
        {"LauncherTitle", "Setup"},
        {"Title", "Product"},
        {"ImageSizeWidth", "600"},
        {"ImageSizeHeight", "400"},
        {"MainImage", "splash.jpg"},
        {"SecondImage", "second.jpg"},
        {"ActionTotal", "2"},
        {"AdditionalActionTitle", "About"},
        {"OKButtonText", "OK"},
        {"RetryButtonText", "Again"},
        {"CancelButtonText", "Stop"},
        {"Action1", "[DIALOG]one"},
        {"Text1", "Component one"},
        {"Description1", "First"},
        {"Command1", "0"},
        {"Action2", "[DIALOG]two"},
        {"Text2", "Component two"},
        {"Description2", "Second"},
        {"Command2", "0"},
    };
    // Entry i - 1 belongs to button i, so the click tests depend on this order. The last one names
    // Action7 while ActionTotal is 2, which gives the error test an entry outside the catalogue.
    const char* actions[] = {"[DIALOG]Hello", "Action1,Action2", "$EXIT$", "true", "Action7"};
    for (int i = 1; i <= kMenuButtonCount; ++i) {
        const std::string prefix = "Button" + std::to_string(i);
        keys[prefix + "Left"] = "18";
        keys[prefix + "Top"] = std::to_string(100 + 20 * i);
        keys[prefix + "Color"] = "gray";
        // Buttons after the fifth get a place and a colour but no text or action; the bound also
        // keeps i - 1 inside the five entries of actions.
        if (i <= 5) {
            keys[prefix + "Text"] = "Button " + std::to_string(i);
            keys[prefix + "Action"] = actions[i - 1];
            keys[prefix + "DiskVerifyFile"] = "$PWD\\install.jar";
        }
    }
    return keys;
}

TEST(LauncherController, StartUpLoadsBuildsClosesTheArchiveAndShowsTheMenu) {
    const Keys keys = MediumKeys();
    test::TempDir disc;
    test::WriteMedium(disc, keys);
    test::FakeFace face;
    LauncherController controller(LoaderEnvironment{9, 1252, "xdg-open"}, face, face.Wait());
    {
        test::ScopedCurrentDirectory inDisc(disc.path());
        controller.Start();
    }
    // The exact comparison also proves the order of the calls and that no stop box came up.
    EXPECT_EQ(face.calls, (std::vector<std::string>{"dialogs", "charset 1", "page 1"}));
    EXPECT_EQ(face.form.log.front(), "caption Setup");
    EXPECT_EQ(face.form.pictures.at(1), "main picture");
    const LauncherState& state = controller.State();
    EXPECT_EQ(state.ApplicationTitle, "Setup");
    // MenuItems counts from 0 while the keys and MenuButtonClick count from 1: index 1 is Button2.
    EXPECT_EQ(state.MenuItems[1].ButtonAction, "Action1,Action2");
    EXPECT_FALSE(state.config.InstallJar.IsOpen());
    EXPECT_EQ(controller.FrontPage(), Page::Menu);
}

// A failing step ends the sequence in the error box; what the steps before it did stays done,
// and the archive is closed all the same.
TEST(LauncherController, StartUpFailureShowsTheErrorBoxAndKeepsWhatWasSet) {
    // change replaces one key of MediumKeys(); an empty first leaves them as they are. title and
    // discName are what the state holds after the failure, which tells how far the sequence came.
    struct Case {
        const char* name;
        bool withArchive;
        std::pair<std::string, std::string> change;
        std::vector<std::string> calls;
        std::string title;
        std::string discName;
    };
    // A bad height stops the sequence after title and disc name were set, so the box is already
    // titled Setup. A catalogue of -1 entries stops it before that, and the title is still
    // Installer, as it is without an archive.
    const Case cases[] = {
        {"no archive",
         false,
         {},
         {"dialogs", "charset 1", "stop|Installer|Archive does not exist - Filename is blank."},
         "Installer",
         ""},
        {"bad height",
         true,
         {"ImageSizeHeight", "tall"},
         {"dialogs", "charset 1", "stop|Setup|'tall' is not a valid integer value."},
         "Setup",
         "Product disc"},
        {"negative catalogue",
         true,
         {"ActionTotal", "-1"},
         {"dialogs", "charset 1", "stop|Installer|Range check error."},
         "Installer",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys = MediumKeys();
        if (!c.change.first.empty()) keys[c.change.first] = c.change.second;
        test::TempDir disc;
        if (c.withArchive) test::WriteMedium(disc, keys);
        test::FakeFace face;
        LauncherController controller(LoaderEnvironment{9, 1252, "xdg-open"}, face, face.Wait());
        {
            test::ScopedCurrentDirectory inDisc(disc.path());
            controller.Start();
        }
        EXPECT_EQ(face.calls, c.calls);
        EXPECT_EQ(controller.State().ApplicationTitle, c.title);
        EXPECT_FALSE(controller.State().config.InstallJar.IsOpen());
        // The front page reads Menu although no page call was recorded in these runs.
        EXPECT_EQ(controller.FrontPage(), Page::Menu);
        EXPECT_EQ(controller.State().CurrentDiscName, c.discName);
    }
}

// Brings a started controller to each test, with the medium as current directory for the whole
// test. Members are destroyed in reverse order, so the order of declaration matters: the
// controller goes before the face it was given, and inDisc goes before the directory it was made
// for.
class ControllerEvents : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteMedium(disc, MediumKeys());
        inDisc = std::make_unique<test::ScopedCurrentDirectory>(disc.path());
        controller.Start();
        // Drops the calls of the start-up, so that a test compares what its own clicks caused.
        face.calls.clear();
    }
    test::TempDir disc;
    std::unique_ptr<test::ScopedCurrentDirectory> inDisc;
    test::FakeFace face;
    LauncherController controller{LoaderEnvironment{9, 1252, "xdg-open"}, face, face.Wait()};
};

TEST_F(ControllerEvents, MenuButtonsRunTheirOwnItems) {
    controller.MenuButtonClick(1);
    EXPECT_EQ(face.calls, (std::vector<std::string>{"info|About|Hello"}));
    face.calls.clear();
    controller.MenuButtonClick(4);  // "true": started from PATH and waited for
    EXPECT_EQ(face.calls, (std::vector<std::string>{"waited"}));
    face.calls.clear();
    controller.MenuButtonClick(3);  // $EXIT$
    EXPECT_EQ(face.calls, (std::vector<std::string>{"close", "close-dialogs"}));
    face.calls.clear();
    controller.MenuButtonClick(1);  // the dialogs are gone: nothing is shown
    EXPECT_EQ(face.calls, (std::vector<std::string>{"info|About|Hello"}));
}

TEST_F(ControllerEvents, ComponentPageRoundTrip) {
    controller.MenuButtonClick(2);
    EXPECT_EQ(controller.FrontPage(), Page::Component);
    EXPECT_EQ(face.checks.Texts(), (std::vector<std::string>{"Component one", "Component two"}));
    EXPECT_EQ(face.checks.Marks(), (std::vector<bool>{true, false}));
    // Rows count from 0: row 1 is the second component, whose Description2 is the text shown.
    face.checks.current = 1;
    controller.InstallChecksKeyUp();
    // The list was not cleared after the click, so the "page 2" of opening the page still stands
    // in front.
    EXPECT_EQ(face.calls, (std::vector<std::string>{"page 2", "info-text Second"}));
    controller.CancelClick();
    EXPECT_EQ(controller.FrontPage(), Page::Menu);

    controller.MenuButtonClick(2);
    // The first component is ticked from the start, as Marks() showed, so ticking the second makes
    // both run.
    face.checks.UserToggles(1);
    controller.InstallChecksClickCheck();
    face.calls.clear();
    controller.InstallClick();  // back to the menu, then each ticked component after its notice
    EXPECT_EQ(face.calls, (std::vector<std::string>{"page 1", "delay|Product|\n\r\n\rComponent one|5", "info|About|one",
                                                    "delay|Product|\n\r\n\rComponent two|5", "info|About|two"}));
}

TEST_F(ControllerEvents, AnEventsErrorEndsInTheErrorBoxAndTheLauncherGoesOn) {
    controller.MenuButtonClick(5);  // Action7: no such catalogue entry, found out by Install
    face.calls.clear();
    controller.InstallClick();
    // The menu is brought back before the components are worked through, so the error box appears
    // over the menu page.
    EXPECT_EQ(face.calls, (std::vector<std::string>{"page 1", "stop|Setup|Range check error."}));
    face.calls.clear();
    // Guarded turns what the callable throws into the error box. The text ends in a bracket, and
    // no full stop is added to it.
    controller.Guarded([] { throw Error("Ends with a bracket (x)"); });
    EXPECT_EQ(face.calls, (std::vector<std::string>{"stop|Setup|Ends with a bracket (x)"}));
    face.calls.clear();
    controller.MenuButtonClick(1);
    EXPECT_EQ(face.calls, (std::vector<std::string>{"info|About|Hello"}));
}

}  // namespace
}  // namespace autorun
