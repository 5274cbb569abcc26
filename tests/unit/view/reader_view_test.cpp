/*
 * Turns window and dialog screens into trees of reader nodes and compares what a listener would
 * hear with the text expected. Heard flattens a tree to one string, so a single comparison covers
 * order, nesting, names, states, actions and targets. The component page tests each take a fresh
 * screen from ComponentPage and change only the fields they are about, before DescribeWindow reads
 * them. Focus is checked as a path of child indexes from the root, and the action words and
 * mnemonics are also checked without a tree.
 */
#include "view/reader_view.h"

#include <gtest/gtest.h>

#include <string>

#include "view/reader_words.h"

namespace autorun {
namespace {

// There is no default case, so a compiler that checks enum switches can point out a role without a
// word here. Such a role would print as "?".
const char* RoleName(ReaderRole role) {
    switch (role) {
        case ReaderRole::Window: return "window";
        case ReaderRole::Dialog: return "dialog";
        case ReaderRole::PushButton: return "button";
        case ReaderRole::List: return "list";
        case ReaderRole::ListItem: return "item";
        case ReaderRole::StaticText: return "text";
    }
    return "?";
}

// One line per node, indented by depth: role 'name' (description) states action=... target=...
std::string Heard(const ReaderNode& node, int depth = 0) {
    std::string line =
        std::string(static_cast<std::size_t>(depth) * 2, ' ') + RoleName(node.role) + " '" + node.name + "'";
    if (!node.description.empty()) line += " (" + node.description + ")";
    // The states print in this order, whatever order a test sets them in. The expected strings
    // rely on it, so a new state or a changed order means changing them too.
    const std::pair<bool, const char*> states[] = {{node.focusable, "focusable"},     {node.focused, "focused"},
                                                   {node.selected, "selected"},       {node.checked, "checked"},
                                                   {node.unavailable, "unavailable"}, {node.hot, "hot"}};
    for (const auto& [on, name] : states) {
        if (on) line += std::string(" ") + name;
    }
    if (!node.defaultAction.empty()) line += " action=" + node.defaultAction;
    // Tests whether a target is present, not its value, so that target 0, the first button or row,
    // is still printed.
    if (node.target) line += " target=" + std::to_string(*node.target);
    line += "\n";
    for (const ReaderNode& child : node.children) line += Heard(child, depth + 1);
    return line;
}

// Leaves the shown flag at its default. The tests rely on that default being true, as they set the
// flag only to hide a button.
ScreenButton Shown(const std::string& caption, const std::string& hint = "") {
    ScreenButton button;
    button.caption = caption;
    button.hint = hint;
    return button;
}

// The current row, "Viewer", is the one unticked row, so a mix-up of selected and checked shows
// up. Nothing has the focus until a test sets it.
WindowScreen ComponentPage() {
    WindowScreen screen;
    screen.caption = "Setup";
    screen.componentPage = true;
    screen.heading.text = "Choose components";
    screen.componentInfo.text = "Viewer";
    screen.description.text = "Shows the manuals";
    screen.rows = {{"Program", true, {}}, {"Viewer", false, {}}, {"Fonts", true, {}}};
    screen.currentRow = 1;
    screen.install = Shown("Install");
    screen.back = Shown("Back");
    return screen;
}

// A hidden button gives no node but keeps its place in menuButtons: "Read me" is the second child,
// yet its target is 2.
TEST(ReaderViewTest, MenuPageHasTheShownButtonsInTabOrderWithTheirPlaces) {
    WindowScreen screen;
    screen.caption = "Product Setup";
    screen.menuButtons = {Shown("Install", "Installs it"), Shown(""), Shown("Read me")};
    screen.menuButtons[1].shown = false;
    screen.menuButtons[2].focused = true;
    screen.menuButtons[2].hot = true;
    EXPECT_EQ(Heard(DescribeWindow(screen)),
              "window 'Product Setup' focusable\n"
              "  button 'Install' (Installs it) focusable action=Press target=0\n"
              "  button 'Read me' focusable focused hot action=Press target=2\n");
}

// The heading is heard twice, as a text and as the name of the list. With the list focused, the
// focus is reported on the current row and not on the list itself. Row targets and button targets
// are counted separately, so target 1 is both "Viewer" and "Install"; a target has meaning only
// together with the node's role.
TEST(ReaderViewTest, ComponentPageIsHeadingListTextsAndButtons) {
    WindowScreen screen = ComponentPage();
    screen.listFocused = true;
    EXPECT_EQ(Heard(DescribeWindow(screen)),
              "window 'Setup' focusable\n"
              "  text 'Choose components'\n"
              "  list 'Choose components' focusable\n"
              "    item 'Program' focusable checked action=Uncheck target=0\n"
              "    item 'Viewer' focusable focused selected action=Check target=1\n"
              "    item 'Fonts' focusable checked action=Uncheck target=2\n"
              "  text 'Viewer'\n"
              "  text 'Shows the manuals'\n"
              "  button 'Install' focusable action=Press target=1\n"
              "  button 'Back' focusable action=Press target=2\n");
}

// Without a current row the list itself has to carry the focus, or a listener would hear of none.
// The list stays in the tree even when its name is empty, unlike the labels.
TEST(ReaderViewTest, EmptyLabelsAndHiddenButtonsAreNotHeardAndTheListIsFocusedWithoutRows) {
    WindowScreen screen = ComponentPage();
    screen.heading.text.clear();
    screen.componentInfo.text.clear();
    screen.description.text.clear();
    screen.rows.clear();
    screen.currentRow = -1;
    screen.listFocused = true;
    screen.back.shown = false;
    EXPECT_EQ(Heard(DescribeWindow(screen)),
              "window 'Setup' focusable\n"
              "  list '' focusable focused\n"
              "  button 'Install' focusable action=Press target=1\n");
}

TEST(ReaderViewTest, BehindAnOpenDialogEveryPartIsUnavailable) {
    WindowScreen screen = ComponentPage();
    screen.dialogOpen = true;
    const ReaderNode window = DescribeWindow(screen);
    std::vector<const ReaderNode*> nodes = {&window};
    // Walks the tree level by level while the vector grows. It goes by index because push_back may
    // move the elements and invalidate iterators.
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        for (const ReaderNode& child : nodes[at]->children) nodes.push_back(&child);
    }
    for (const ReaderNode* node : nodes) {
        // Static texts are passed over, so nothing is checked about their states here.
        if (node->role == ReaderRole::StaticText) continue;
        EXPECT_TRUE(node->unavailable) << node->name;
        EXPECT_FALSE(node->focusable) << node->name;
    }
}

TEST(ReaderViewTest, DialogIsItsMessageThenItsButtons) {
    DialogScreen screen;
    screen.title = "Change disc";
    screen.message = "Insert disc 2";
    screen.buttons = {Shown("OK"), Shown("Cancel")};
    screen.buttons[1].focused = true;
    screen.language = 7;
    const ReaderNode dialog = DescribeDialog(screen);
    // The literals break after \xBC because a hex escape takes in every hex digit that follows,
    // and the "c" of "cken" is one.
    EXPECT_EQ(Heard(dialog),
              "dialog 'Change disc' focusable\n"
              "  text 'Insert disc 2'\n"
              "  button 'OK' focusable action=Dr\xC3\xBC"
              "cken target=0\n"
              "  button 'Cancel' focusable focused action=Dr\xC3\xBC"
              "cken target=1\n");
    // Child 0 is the message, so "Cancel" is child 2 although its target is 1.
    EXPECT_EQ(FocusedReaderPath(dialog), std::vector<int>{2});
}

TEST(ReaderViewTest, FocusedPathLeadsToTheFocusedRowOrButton) {
    WindowScreen screen = ComponentPage();
    EXPECT_EQ(FocusedReaderPath(DescribeWindow(screen)), std::nullopt);
    screen.listFocused = true;
    const ReaderNode window = DescribeWindow(screen);
    const auto path = FocusedReaderPath(window);
    // Child 1 of the window is the list, after the heading, and child 1 of the list is "Viewer".
    EXPECT_EQ(path, (std::vector<int>{1, 1}));
    EXPECT_EQ(ReaderNodeAt(window, *path)->name, "Viewer");
    EXPECT_EQ(ReaderNodeAt(window, {9}), nullptr);
    screen.listFocused = false;
    screen.back.focused = true;
    // Heading, list, two texts and "Install" come first, which makes "Back" child 5.
    EXPECT_EQ(FocusedReaderPath(DescribeWindow(screen)), std::vector<int>{5});
}

TEST(ReaderViewTest, ActionNamesAreInTheUsersLanguage) {
    struct Case {
        std::uint16_t language;
        const char* press;
        const char* check;
        const char* uncheck;
    };
    const Case cases[] = {
        {9, "Press", "Check", "Uncheck"},
        {7,
         "Dr\xC3\xBC"
         "cken",
         "Aktivieren", "Deaktivieren"},
        {10, "Presionar", "Activar", "Desactivar"},
        {12, "Appuyer", "Cocher",
         "D\xC3\xA9"
         "cocher"},
        {17, "\xE6\x8A\xBC\xE3\x81\x99", "\xE3\x83\x81\xE3\x82\xA7\xE3\x83\x83\xE3\x82\xAF\xE3\x81\x99\xE3\x82\x8B",
         "\xE3\x83\x81\xE3\x82\xA7\xE3\x83\x83\xE3\x82\xAF\xE3\x82\x92\xE5\xA4\x96\xE3\x81\x99"},
        {22, "Press", "Check", "Uncheck"},  // no words of its own: English
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PressActionName(c.language), c.press) << c.language;
        // The flag is the row's present state, so false asks for the word that ticks it and true
        // for the word that unticks it.
        EXPECT_EQ(TickActionName(c.language, false), c.check) << c.language;
        EXPECT_EQ(TickActionName(c.language, true), c.uncheck) << c.language;
    }
    WindowScreen screen = ComponentPage();
    screen.language = 17;
    const ReaderNode window = DescribeWindow(screen);
    // The same words must reach the tree: the last child is "Back", and the first row of the list
    // is "Program", which is ticked and so offers the unticking word.
    EXPECT_EQ(window.children.back().defaultAction, PressActionName(17));
    EXPECT_EQ(window.children[1].children[0].defaultAction, TickActionName(17, true));
}

// "a&&&b" reads as "&&", shown as one "&", and then "&b", shown as "b". A lone "&" at the end
// stays here, whereas LayoutMessage drops it.
TEST(ReaderViewTest, MnemonicsAreHeardAsShown) {
    const std::pair<std::string, std::string> cases[] = {
        {"&Retry", "Retry"}, {"Fish && Chips", "Fish & Chips"}, {"a&&&b", "a&b"}, {"end&", "end&"}, {"", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(WithoutMnemonics(text), shown) << text;
}

}  // namespace
}  // namespace autorun
