#pragma once
// What a screen reader learns of each screen of the launcher, without a window toolkit: a
// tree of plain nodes (role, name, description, default action, states, children) computed
// from the same facts the faces draw from. Each face fills a WindowScreen or DialogScreen
// from its controls and publishes the tree through its system's accessibility interface, so
// that both systems tell a reader the same. Texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace autorun {

enum class ReaderRole { Window, Dialog, PushButton, List, ListItem, StaticText };

// A rectangle in the client coordinates of the window that shows the node (for a list's
// rows: the list's own window where it has one).
struct ReaderBounds {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct ReaderNode {
    ReaderRole role = ReaderRole::StaticText;
    std::string name;
    std::string description;
    std::string defaultAction;  // empty: the node does nothing when pressed
    ReaderBounds bounds;
    bool focusable = false;
    bool focused = false;
    bool selected = false;
    bool checkable = false;
    bool checked = false;
    bool unavailable = false;  // behind an open dialog: neither focusable nor pressable
    bool hot = false;          // under the pointer
    // What a press does, the same as the keyboard's: a button's focus place, a row's index.
    std::optional<int> target;
    std::vector<ReaderNode> children;
};

// A self-drawn or system button as the face shows it.
struct ScreenButton {
    std::string caption;
    std::string hint;  // the tooltip
    ReaderBounds bounds;
    bool shown = true;  // visible and not empty
    bool focused = false;
    bool hot = false;
};

struct ScreenLabel {
    std::string text;
    ReaderBounds bounds;
};

struct ScreenRow {
    std::string text;
    bool checked = false;
    ReaderBounds bounds;
};

// The main window with the page in front.
struct WindowScreen {
    std::string caption;
    std::uint16_t language = 9;  // Windows primary language number
    bool dialogOpen = false;
    bool componentPage = false;
    std::vector<ScreenButton> menuButtons;  // in tab order; the focus places 0, 1, ...
    // The component page: the focus places are 0 the list, 1 Install, 2 Back.
    ScreenLabel heading;
    ScreenLabel componentInfo;
    ScreenLabel description;
    ReaderBounds listBounds;
    std::vector<ScreenRow> rows;
    int currentRow = -1;
    bool listFocused = false;
    ScreenButton install;
    ScreenButton back;
};

struct DialogScreen {
    std::string title;
    std::string message;
    ReaderBounds messageBounds;
    std::uint16_t language = 9;
    std::vector<ScreenButton> buttons;  // in tab order; targets 0, 1, ...
};

// The window named by its caption; the menu's shown buttons (push buttons named by their
// captions, described by their tooltips); or the component page: the heading, the list of
// components (one item per row: ticked rows checked, the current row selected, and focused
// while the list has the focus), the component's title and description, Install and Back.
// Empty labels and hidden buttons are left out, as a sighted user sees nothing of them.
// Behind an open dialog every part is unavailable.
ReaderNode DescribeWindow(const WindowScreen& screen);

// A dialog named by its title: its message as static text, then its buttons.
ReaderNode DescribeDialog(const DialogScreen& screen);

// A text as a control that underlines its mnemonics shows it: a single "&" is dropped (it
// underlines the character after it), "&&" shows one "&"; a last "&" stays.
std::string WithoutMnemonics(const std::string& text);

// The node at `path` (child indexes from `root`); none where the path leads nowhere.
const ReaderNode* ReaderNodeAt(const ReaderNode& root, const std::vector<int>& path);

// The path of the focused node below `root`, depth first; none when nothing is focused.
std::optional<std::vector<int>> FocusedReaderPath(const ReaderNode& root);

}  // namespace autorun
