/*
 * Builds a tree of ReaderNode values from a snapshot of a window or dialog, and finds nodes in it
 * again. DescribeWindow and DescribeDialog add children in a fixed order and leave out hidden
 * buttons and empty texts. A path is therefore a list of child indexes valid for one tree, while a
 * node's target holds the place or row number, which does not shift when something is left out.
 */
#include "view/reader_view.h"

#include "view/reader_words.h"

namespace autorun {

namespace {

ReaderNode Button(const ScreenButton& button, int place, std::uint16_t language, bool dialogOpen) {
    ReaderNode node;
    node.role = ReaderRole::PushButton;
    node.name = button.caption;
    node.description = button.hint;
    node.defaultAction = PressActionName(language);
    node.bounds = button.bounds;
    // While a dialog is open the window's buttons stay in the tree, but as unavailable and not
    // focusable.
    node.focusable = !dialogOpen;
    node.unavailable = dialogOpen;
    node.focused = button.focused;
    node.hot = button.hot;
    node.target = place;
    return node;
}

void AddText(ReaderNode& parent, const ScreenLabel& label) {
    if (label.text.empty()) return;
    ReaderNode node;
    node.role = ReaderRole::StaticText;
    node.name = label.text;
    node.bounds = label.bounds;
    parent.children.push_back(std::move(node));
}

ReaderNode ComponentList(const WindowScreen& screen) {
    ReaderNode list;
    list.role = ReaderRole::List;
    list.name = screen.heading.text;  // the heading stands over the list
    list.bounds = screen.listBounds;
    list.focusable = !screen.dialogOpen;
    list.unavailable = screen.dialogOpen;
    // The list reports the focus itself only without a current row; otherwise the row's item does,
    // so the two never both claim it.
    list.focused = screen.listFocused && screen.currentRow < 0;
    for (int index = 0; index < static_cast<int>(screen.rows.size()); ++index) {
        const ScreenRow& row = screen.rows[static_cast<std::size_t>(index)];
        ReaderNode item;
        item.role = ReaderRole::ListItem;
        item.name = row.text;
        item.bounds = row.bounds;
        item.checkable = true;
        item.checked = row.checked;
        item.selected = index == screen.currentRow;
        item.focused = item.selected && screen.listFocused;
        item.focusable = !screen.dialogOpen;
        item.unavailable = screen.dialogOpen;
        item.defaultAction = TickActionName(screen.language, row.checked);
        item.target = index;
        list.children.push_back(std::move(item));
    }
    return list;
}

}  // namespace

ReaderNode DescribeWindow(const WindowScreen& screen) {
    ReaderNode window;
    window.role = ReaderRole::Window;
    window.name = screen.caption;
    window.focusable = !screen.dialogOpen;
    window.unavailable = screen.dialogOpen;
    if (!screen.componentPage) {
        for (int place = 0; place < static_cast<int>(screen.menuButtons.size()); ++place) {
            const ScreenButton& button = screen.menuButtons[static_cast<std::size_t>(place)];
            // With place 0 hidden, place 1 becomes child 0 but keeps target 1.
            if (button.shown) window.children.push_back(Button(button, place, screen.language, screen.dialogOpen));
        }
        return window;
    }
    AddText(window, screen.heading);
    window.children.push_back(ComponentList(screen));
    AddText(window, screen.componentInfo);
    AddText(window, screen.description);
    // The places 1 and 2 are fixed, so the second button keeps its number when the first is
    // hidden.
    if (screen.install.shown) window.children.push_back(Button(screen.install, 1, screen.language, screen.dialogOpen));
    if (screen.back.shown) window.children.push_back(Button(screen.back, 2, screen.language, screen.dialogOpen));
    return window;
}

ReaderNode DescribeDialog(const DialogScreen& screen) {
    ReaderNode dialog;
    dialog.role = ReaderRole::Dialog;
    dialog.name = screen.title;
    dialog.focusable = true;
    AddText(dialog, ScreenLabel{screen.message, screen.messageBounds});
    for (int index = 0; index < static_cast<int>(screen.buttons.size()); ++index) {
        const ScreenButton& button = screen.buttons[static_cast<std::size_t>(index)];
        // Passes false because these buttons belong to the open dialog itself and must stay
        // usable.
        if (button.shown) dialog.children.push_back(Button(button, index, screen.language, false));
    }
    return dialog;
}

// "&Save && E&xit" becomes "Save & Exit". A single "&" at the very end has no character after it
// and is kept.
std::string WithoutMnemonics(const std::string& text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '&' && at + 1 < text.size()) ++at;  // "&&" keeps the second
        shown += text[at];
    }
    return shown;
}

// An empty path gives the root. The result points into the caller's tree, so it is valid only
// while that tree lives unchanged.
const ReaderNode* ReaderNodeAt(const ReaderNode& root, const std::vector<int>& path) {
    const ReaderNode* node = &root;
    for (int index : path) {
        if (index < 0 || static_cast<std::size_t>(index) >= node->children.size()) return nullptr;
        node = &node->children[static_cast<std::size_t>(index)];
    }
    return node;
}

// Children are searched before their parent's own flag is tested, so the innermost focused node
// wins. Each level puts its index in front: row 2 of a list that is child 1 gives {2}, then {1,
// 2}, which ReaderNodeAt follows back to the row. The root's own flag is not looked at.
std::optional<std::vector<int>> FocusedReaderPath(const ReaderNode& root) {
    for (int index = 0; index < static_cast<int>(root.children.size()); ++index) {
        const ReaderNode& child = root.children[static_cast<std::size_t>(index)];
        std::optional<std::vector<int>> below = FocusedReaderPath(child);
        if (below) {
            below->insert(below->begin(), index);
            return below;
        }
        if (child.focused) return std::vector<int>{index};
    }
    return std::nullopt;
}

}  // namespace autorun
