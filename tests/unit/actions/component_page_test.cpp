/*
 * Drives the component page from the click that opens it, through ticking its rows, to running
 * what is ticked. Opening fills the slots in state.LaunchList and the rows of the host's check
 * list, ticking has to reach both, and RunTickedComponents works through the slots. FakeHost
 * records what the launcher does as strings such as "page|2" (component page) or "page|1" (menu).
 * Most tests clear host.calls between steps so that the comparison covers the last step alone.
 */
#include "actions/component_page.h"

#include <gtest/gtest.h>

#include "fake_host.h"
#include "platform/error.h"
#include "platform/files.h"
#include "test_support.h"

namespace autorun {
namespace {

using Calls = std::vector<std::string>;

// Four catalogue actions whose row texts (keys Text<n>) differ from their captions (the
// catalogue's texts), so that each can be told apart.
class ComponentPageTest : public ::testing::Test {
protected:
    ComponentPageTest() : inDisc_(disc_.path()) {
        // The verification file of every button and catalogue entry; while it exists the actions
        // start without a missing-file prompt.
        test::WriteFile(disc_ / "ok.id", "");
        test::LoadKeys(state, {
                                  {"Title", "Product X"},
                                  {"InstallProgressMessage", "Installing"},
                                  {"Text1", "Row 1"},
                                  {"Text2", "Row 2"},
                                  {"Text3", "Row 3"},
                                  {"Text4", "Row 4"},
                                  {"Text01", "Row 01"},
                                  {"Description01", "Described 01"},
                                  {"Description1", "First line\\nSecond line\\Nthird"},
                                  {"Description2", "About 2"},
                                  {"Description3", "About 3"},
                                  {"Description4", "About 4"},
                              });
        state.config.ExplorerCommand = "xdg-open";
        SetCatalogue(4);
    }

    // Component n sits at index n - 1: "Action3" means ActionCatalogue[2]. ActionCount is set
    // along with the vector because it is the count that decides which numbers are in range.
    void SetCatalogue(int count) {
        state.ActionCount = count;
        state.ActionCatalogue.clear();
        for (int n = 1; n <= count; ++n) {
            const std::string number = std::to_string(n);
            state.ActionCatalogue.push_back(
                {"run" + number + ".sh", "Component " + number, "About " + number, false, "ok.id"});
        }
    }

    // Takes the full path of a menu button, so the action's kind is decided first and the page
    // opens only for a component list.
    ActionEnd Click(const std::string& action) {
        LaunchItem button;
        button.ButtonAction = action;
        button.ButtonDiskVerifyFile = "ok.id";
        return InstallButtonClick(state, host, button);
    }

    std::vector<std::string> SlotNames() const {
        std::vector<std::string> names;
        for (const LaunchAct& slot : state.LaunchList) names.push_back(slot.Name);
        return names;
    }

    std::vector<bool> SlotMarks() const {
        std::vector<bool> marks;
        for (const LaunchAct& slot : state.LaunchList) marks.push_back(slot.Selected);
        return marks;
    }

    // Changing the row in the fake list touches the list alone; the click handler gets the state
    // as well and carries the tick over to the slot. Install reads the slots, so both calls are
    // needed, in this order.
    void UserToggles(int row) {
        host.checks.UserToggles(row);
        InstallChecksClickCheck(state, host);
    }

    // The notice expected before each component. Its caption is the catalogue's text ("Component
    // 1"), not the row's ("Row 1"), so mixing up the two sources shows.
    static std::string Notice(const std::string& caption) {
        return "delay|Product X|Installing\n\r\n\r" + caption + "|5";
    }

    // The order of these two members matters: inDisc_ is built from the path of disc_, and being
    // declared later it is also destroyed first, while the folder still exists.
    test::TempDir disc_;
    test::ScopedCurrentDirectory inDisc_;

public:
    LauncherState state;
    test::FakeHost host;
};

TEST_F(ComponentPageTest, OpeningThePageFromAListOfTwo) {
    EXPECT_EQ(Click("Action1,Action3"), ActionEnd::Done);
    EXPECT_EQ(host.calls, Calls{"page|2"});
    EXPECT_EQ(host.checks.Texts(), (std::vector<std::string>{"Row 1", "Row 3"}));
    // Opening ticks the first row by itself, which is why the install below runs component 1
    // without any click on the list.
    EXPECT_EQ(host.checks.Marks(), (std::vector<bool>{true, false}));
    EXPECT_EQ(host.checks.current, 0);
    EXPECT_FALSE(host.checks.focused);  // the list takes the focus only when the pointer comes
    EXPECT_EQ(host.infoText, "");
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"Action1", "Action3"}));
    EXPECT_EQ(SlotMarks(), (std::vector<bool>{true, false}));

    host.calls.clear();
    EXPECT_EQ(RunTickedComponents(state, host), ActionEnd::Done);
    EXPECT_EQ(host.calls, (Calls{"page|1", Notice("Component 1"), "run|run1.sh"}));
}

TEST_F(ComponentPageTest, OnlyTheExactWordActionOpensThePage) {
    struct Case {
        const char* action;
        Calls calls;
        std::vector<std::string> rows;
    };
    // The row's text comes from the key "Text" plus what is left of the name without "Action":
    // "Actions" asks for "Texts", which is absent, and gives an empty row. "ACTION2" and "action2"
    // do not count as component lists and are started as programs.
    const Case cases[] = {
        {"[DIALOG]Action required", {"page|2"}, {""}},  // a row from the absent key "Text[DIALOG] required"
        {"[DIALOG]no action", {"info||no action"}, {}},
        {"ACTION2", {"run|ACTION2"}, {}},
        {"action2", {"run|action2"}, {}},
        {"Actions", {"page|2"}, {""}},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        // An action that does not open the page leaves the list as it was, so rows of the case
        // before would be taken for its own.
        host.checks.Clear();
        Click(c.action);
        EXPECT_EQ(host.calls, c.calls) << c.action;
        EXPECT_EQ(host.checks.Texts(), c.rows) << c.action;
    }
}

TEST_F(ComponentPageTest, NamesKeepTheirTextButTheNumberIsConverted) {
    struct Case {
        const char* action;
        std::vector<std::string> rows;
        std::vector<std::string> slots;
        Calls installed;  // every row ticked
    };
    // The row's key uses the rest of the name as written, the catalogue its value as a number.
    // "Action1, Action2" looks up "Text 2" with the blank and finds nothing, yet " 2" still runs
    // component 2; "Action01" shows "Row 01" but runs component 1.
    const Case cases[] = {
        {"Action1, Action2",
         {"Row 1", ""},
         {"Action1", " Action2"},
         {Notice("Component 1"), "run|run1.sh", Notice("Component 2"), "run|run2.sh"}},
        {"Action01", {"Row 01"}, {"Action01"}, {Notice("Component 1"), "run|run1.sh"}},
        {"ACTION2,action3",
         {"Row 2", "Row 3"},
         {"ACTION2", "action3"},
         {Notice("Component 2"), "run|run2.sh", Notice("Component 3"), "run|run3.sh"}},
        {"Action1,Action2,",
         {"Row 1", "Row 2"},
         {"Action1", "Action2"},
         {Notice("Component 1"), "run|run1.sh", Notice("Component 2"), "run|run2.sh"}},
        // Empty names take no slot, so every row stays the slot of the same index.
        {",Action2,,Action4",
         {"Row 2", "Row 4"},
         {"Action2", "Action4"},
         {Notice("Component 2"), "run|run2.sh", Notice("Component 4"), "run|run4.sh"}},
        // More names than slots: the ones without a slot are left out.
        {"Action4,Action3,Action2,Action1,Action2",
         {"Row 4", "Row 3", "Row 2", "Row 1"},
         {"Action4", "Action3", "Action2", "Action1"},
         {Notice("Component 4"), "run|run4.sh", Notice("Component 3"), "run|run3.sh", Notice("Component 2"),
          "run|run2.sh", Notice("Component 1"), "run|run1.sh"}},
    };
    for (const Case& c : cases) {
        // Called directly because a click would start "ACTION2,action3" as a program: without the
        // exact word "Action" it never gets to the page.
        CompoundAction(state, host, LaunchItem{c.action, false, "", "", ""});
        EXPECT_EQ(host.checks.Texts(), c.rows) << c.action;
        EXPECT_EQ(SlotNames(), c.slots) << c.action;
        // Starts at row 1, as row 0 is ticked on opening and a toggle would switch it off.
        for (int row = 1; row < host.checks.RowCount(); ++row) UserToggles(row);
        host.calls.clear();
        RunTickedComponents(state, host);
        Calls expected = {"page|1"};
        expected.insert(expected.end(), c.installed.begin(), c.installed.end());
        EXPECT_EQ(host.calls, expected) << c.action;
    }
}

TEST_F(ComponentPageTest, InstallRunsTickedSlotsInSlotOrderWithTheirOwnValues) {
    // Index 2 is component 3. As a command it runs in a console, with the disc root before its
    // program and its own verification path, not the button's, after it.
    state.ActionCatalogue[2].Command = true;
    state.ActionCatalogue[2].DiskVerifyFile = "$PWD\\ok.id";
    Click("Action1,Action2,Action3");
    // Row 0 ends up ticked later than row 2 and still has to run first: the order of the slots
    // counts, not that of the clicks.
    UserToggles(2);
    UserToggles(0);  // off
    UserToggles(0);  // on again, after row 2
    EXPECT_EQ(SlotMarks(), (std::vector<bool>{true, false, true}));
    host.calls.clear();
    RunTickedComponents(state, host);
    EXPECT_EQ(host.calls, (Calls{"page|1", Notice("Component 1"), "run|run1.sh", Notice("Component 3"),
                                 "console|" + ReturnCurrentDirectory(1252) + "\\run3.sh $PWD\\ok.id"}));
}

TEST_F(ComponentPageTest, CancelKeepsTheTicksAndReopeningResetsThem) {
    Click("Action1,Action2,Action3");
    UserToggles(1);
    UserToggles(2);
    UserToggles(0);
    host.calls.clear();
    // Gets only the host, so it can show the menu but has no way to change the slots.
    ReturnToMenu(host);
    EXPECT_EQ(host.calls, Calls{"page|1"});
    EXPECT_EQ(host.checks.Marks(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(SlotMarks(), (std::vector<bool>{false, true, true}));

    Click("Action1,Action2,Action3");
    EXPECT_EQ(host.checks.Marks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(SlotMarks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(host.checks.current, 0);
}

TEST_F(ComponentPageTest, NothingTickedOnlyShowsTheMenu) {
    Click("Action1,Action2");
    UserToggles(0);
    host.calls.clear();
    RunTickedComponents(state, host);
    EXPECT_EQ(host.calls, Calls{"page|1"});

    // The page still opens with an empty list, and installing from it only leads back to the menu.
    SetCatalogue(0);  // no catalogue: no slots, no rows, nothing to tick
    host.calls.clear();
    Click("Action1");
    EXPECT_EQ(host.checks.RowCount(), 0);
    EXPECT_EQ(host.checks.current, -1);
    RunTickedComponents(state, host);
    EXPECT_EQ(host.calls, (Calls{"page|2", "page|1"}));
}

TEST_F(ComponentPageTest, DescriptionFollowsThePointerAndTheKeys) {
    Click("Action1,Action2,Action3");
    const int rowHeight = test::FakeCheckList::kRowHeight;

    // Three pixels into the third row; with three rows open, 3 * rowHeight + 1 further down is the
    // first position tried below the list.
    InstallChecksMouseMove(state, host, 5, 2 * rowHeight + 3);
    EXPECT_TRUE(host.checks.focused);
    EXPECT_EQ(host.checks.current, 2);
    EXPECT_EQ(host.infoText, "About 3");

    InstallChecksMouseMove(state, host, 5, 3);
    EXPECT_EQ(host.checks.current, 0);
    EXPECT_EQ(host.infoText, "First line\n\rSecond line\n\rthird");  // "\n" in either case

    InstallChecksMouseMove(state, host, 5, 3 * rowHeight + 1);  // below the last row
    EXPECT_EQ(host.checks.current, 0);
    // One text for each of the three moves: the move below the last row keeps row 0 current and
    // writes its description again.
    EXPECT_EQ(host.CallsOf("info-text").size(), 3u);  // still described

    // Set by hand since the fake list handles no keys; the key-up handler only reads which row is
    // current.
    host.checks.current = 1;  // as the arrow keys move it
    InstallChecksKeyUp(state, host);
    EXPECT_EQ(host.infoText, "About 2");
    EXPECT_EQ(host.checks.Marks(), (std::vector<bool>{true, false, false}));  // moving ticks nothing
}

TEST_F(ComponentPageTest, NoCurrentRowLeavesTheDescriptionAlone) {
    host.infoText = "before";
    InstallChecksKeyUp(state, host);  // before the page was ever opened
    ShowComponentDescription(state, host, -1);
    ShowComponentDescription(state, host, 7);
    InstallChecksMouseMove(state, host, 5, 500);
    EXPECT_EQ(host.CallsOf("info-text").size(), 0u);
    EXPECT_EQ(host.infoText, "before");

    // One name fills one slot, so row 1 has nothing to describe. The text staying "before" also
    // shows that opening the page writes no description.
    Click("Action1");
    ShowComponentDescription(state, host, 1);  // a slot without a listed action
    EXPECT_EQ(host.infoText, "before");
}

TEST_F(ComponentPageTest, AComponentThatCannotBeFoundStopsInstallAfterTheEarlierOnes) {
    struct Case {
        const char* action;
        const char* error;
    };
    // What follows "Action" has to be a number from 1 to ActionCount, here 4. "X" and an empty
    // rest fail in the conversion; 9, 0 and -1 convert but fail the range check.
    const Case cases[] = {
        {"Action1,ActionX,Action3", "'X' is not a valid integer value"},
        {"Action1,Action,Action3", "'' is not a valid integer value"},
        {"Action1,Action9,Action3", "Range check error"},
        {"Action1,Action0,Action3", "Range check error"},
        {"Action1,Action-1,Action3", "Range check error"},
    };
    for (const Case& c : cases) {
        // Each case opens the page anew, which resets the ticks left by the failed install before
        // it; rows 1 and 2 then join row 0.
        Click(c.action);
        UserToggles(1);
        UserToggles(2);
        host.calls.clear();
        try {
            RunTickedComponents(state, host);
            ADD_FAILURE() << c.action;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.action;
        }
        // Names are resolved one at a time during the install, not checked beforehand: component 1
        // has already run when the second name fails, and component 3 is not reached.
        EXPECT_EQ(host.calls, (Calls{"page|1", Notice("Component 1"), "run|run1.sh"})) << c.action;
    }
}

// A start-up that stopped inside the catalogue leaves the later entries unfilled; they are
// still within ActionCount and act as empty entries (the missing-file prompt), not as errors.
TEST_F(ComponentPageTest, AnEntryStartUpNeverFilledIsEmptyButWithinRange) {
    // Raises the count alone and leaves the vector at four entries, so 5 passes the range check
    // without having an entry behind it.
    state.ActionCount = 6;  // entries 5 and 6 were never filled
    Click("Action5,Action7");
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"Action5", "Action7"}));
    // One Cancel for each of the two installs below, as both come to the prompt of component 5.
    host.answers = {false, false};
    host.calls.clear();
    RunTickedComponents(state, host);
    ASSERT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[1], Notice(""));
    EXPECT_EQ(host.calls[2].rfind("retrycancel|", 0), 0u) << host.calls[2];
    // Adds "Action7" to the still ticked "Action5"; the second install gets past the prompt and
    // then fails on 7.
    UserToggles(1);
    EXPECT_THROW(RunTickedComponents(state, host), Error);  // 7 lies beyond ActionCount
}

TEST_F(ComponentPageTest, ExitAmongTheComponentsEndsInstallAtOnce) {
    // Component 2 now closes the launcher. Its notice is still shown, but the ticked component 3
    // must not start once the windows are closing.
    state.ActionCatalogue[1].Action = "$EXIT$";
    Click("Action1,Action2,Action3");
    UserToggles(1);
    UserToggles(2);
    host.calls.clear();
    EXPECT_EQ(RunTickedComponents(state, host), ActionEnd::LauncherClosing);
    EXPECT_EQ(host.calls,
              (Calls{"page|1", Notice("Component 1"), "run|run1.sh", Notice("Component 2"), "close", "close-dialogs"}));
}

TEST_F(ComponentPageTest, ExitOnAMenuButtonIsReported) {
    // The click hands on the result of the action, so its caller learns that the launcher is
    // closing.
    EXPECT_EQ(Click("$EXIT$"), ActionEnd::LauncherClosing);
    EXPECT_EQ(host.calls, (Calls{"close", "close-dialogs"}));
}

}  // namespace
}  // namespace autorun
