/*
 * Describes the launcher's windows for a screen reader and carries out the reader's presses.
 * ReaderWindows collects the state of the visible page, and of an open dialog, into plain screen
 * structures with texts converted to UTF-8, and has them turned into trees of nodes. ReaderPress
 * builds those trees afresh, finds the node by its path and passes its target number to the list,
 * to a focus place or to a dialog button. The numbering used in the description and the one used
 * for presses must therefore stay the same.
 */
#include "ui/fltk/main_window_reader.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>

#include "platform/text/codepage.h"
#include "platform/text/locale.h"
#include "ui/fltk/dialogs.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/main_window_label.h"

namespace autorun {

namespace {

ReaderBounds BoundsOf(const Fl_Widget& widget) {
    // Right and bottom are the edges just past the widget: x 10 with width 30 gives left 10 and
    // right 40, so right minus left is the width again.
    return ReaderBounds{widget.x(), widget.y(), widget.x() + widget.w(), widget.y() + widget.h()};
}

bool Shown(const Fl_Widget& widget) { return widget.visible() && widget.w() > 0 && widget.h() > 0; }

ScreenButton ButtonOf(const TInstallButton& button, CodePage cp, bool focused) {
    ScreenButton out;
    out.caption = AnsiToUtf8(button.Caption(), cp);
    out.hint = AnsiToUtf8(button.Hint(), cp);
    out.bounds = BoundsOf(button);
    out.shown = Shown(button);
    out.focused = focused;
    out.hot = button.Hovered();
    return out;
}

ScreenLabel LabelOf(const TLabel& label, CodePage cp) {
    return ScreenLabel{AnsiToUtf8(label.Text(), cp), BoundsOf(label)};
}

ReaderWindow WindowOf(ReaderNode tree, const Fl_Window& window, bool active) {
    // FLTK places a window's children relative to the window, so the root starts at 0, 0 and the
    // position on the screen travels beside the tree.
    tree.bounds = ReaderBounds{0, 0, window.w(), window.h()};
    return ReaderWindow{std::move(tree), window.x(), window.y(), active};
}

// A dialog's buttons in tab order.
std::vector<DialogButton*> DialogButtons(const TDialogForm& dialog) {
    std::vector<DialogButton*> buttons;
    // ReaderPress uses a node's target as an index into this list, so the order matters. A missing
    // button leaves no gap: with OK and Cancel alone, Cancel is at 1.
    for (DialogResult result : {DialogResult::OK, DialogResult::Retry, DialogResult::Cancel}) {
        if (DialogButton* button = dialog.Button(result)) buttons.push_back(button);
    }
    return buttons;
}

DialogScreen DialogScreenOf(const TDialogForm& dialog, CodePage cp) {
    DialogScreen screen;
    screen.title = dialog.label() ? dialog.label() : "";
    screen.message = AnsiToUtf8(dialog.MessageText->Text(), cp);
    screen.messageBounds = BoundsOf(*dialog.MessageText);
    screen.language = ThreadPrimaryLanguage();
    for (const DialogButton* button : DialogButtons(dialog)) {
        ScreenButton out;
        out.caption = WithoutMnemonics(AnsiToUtf8(button->Text(), cp));
        out.bounds = BoundsOf(*button);
        out.shown = Shown(*button);
        out.focused = Fl::focus() == button;
        screen.buttons.push_back(std::move(out));
    }
    return screen;
}

// The node a reader pressed, when it is still there and may act.
const ReaderNode* StillThere(const ReaderNode& tree, const std::vector<int>& path) {
    // The tree has been rebuilt since the reader saw it, so the path may lead nowhere or to a node
    // that has become unavailable; both give null.
    const ReaderNode* node = ReaderNodeAt(tree, path);
    if (node == nullptr || !node->target || node->unavailable || node->defaultAction.empty()) return nullptr;
    return node;
}

}  // namespace

std::optional<int> TInstallWindows::FocusedPlace() const {
    // Each page keeps its own focus, and the visibility of Page2 decides which one counts.
    return (Page2->visible() ? pageFocus_ : menuFocus_).Focused();
}

void TInstallWindows::PressPlaceByReader(int place) {
    const std::vector<bool> places = FocusPlaces();
    // Besides the range, the place's own entry must be true: a place that cannot take the focus
    // now cannot be pressed by a reader either.
    if (place < 0 || place >= static_cast<int>(places.size()) || !places[static_cast<std::size_t>(place)]) return;
    if (TInstallButton* button = FocusButton(place)) button->PressByKey();
}

TDialogForm* LauncherReaderSource::OpenDialog() const {
    for (DialogKind kind : {DialogKind::Info, DialogKind::OKCancel, DialogKind::RetryCancel, DialogKind::Delay}) {
        TDialogForm* dialog = window_.Dialog(kind);
        // A dialog object can exist while it is hidden, so existence alone does not make it open.
        if (dialog != nullptr && dialog->shown() && dialog->visible()) return dialog;
    }
    return nullptr;
}

WindowScreen LauncherReaderSource::MainScreen() const {
    const CodePage cp = window_.Font().ansiCodePage;
    WindowScreen screen;
    screen.caption = window_.label() ? window_.label() : "";
    screen.language = ThreadPrimaryLanguage();
    // Fl::modal() also catches modal windows that are not among the four dialog kinds, such as a
    // MessageBox.
    screen.dialogOpen = OpenDialog() != nullptr || Fl::modal() != nullptr;
    screen.componentPage = window_.Page2->visible();
    // The keyboard's focus is in the dialog while one is open.
    const std::optional<int> focused = screen.dialogOpen ? std::nullopt : window_.FocusedPlace();
    if (!screen.componentPage) {
        for (int number = 1; number <= kMenuButtonCount; ++number) {
            // Menu buttons count from 1 and focus places from 0, so button 1 has the focus when
            // the place is 0.
            screen.menuButtons.push_back(ButtonOf(window_.MenuButton(number), cp, focused == number - 1));
        }
        return screen;
    }
    screen.heading = LabelOf(*window_.lbDialogTitle, cp);
    screen.componentInfo = LabelOf(*window_.lbCompInfo, cp);
    screen.description = LabelOf(*window_.InfoText, cp);
    // On the component page place 0 is the list, 1 the install button and 2 the back button.
    screen.install = ButtonOf(*window_.btnInstall, cp, focused == 1);
    screen.back = ButtonOf(*window_.btnCancel, cp, focused == 2);
    const TCheckListBox& list = window_.CheckList();
    screen.listBounds = BoundsOf(list);
    for (int row = 0; row < list.RowCount(); ++row) {
        // Scrolled rows keep their arithmetic place: with the list at y 100, rows of 20 pixels and
        // top row 3, row 5 starts at 140 and row 1 at 60, above the list.
        const int top = list.y() + (row - list.TopRow()) * list.RowHeight();
        screen.rows.push_back(ScreenRow{AnsiToUtf8(list.RowText(row), cp), list.Checked(row),
                                        ReaderBounds{list.x(), top, list.x() + list.w(), top + list.RowHeight()}});
    }
    screen.currentRow = list.CurrentRow();
    screen.listFocused = !screen.dialogOpen && (list.HasFocus() || focused == 0);
    return screen;
}

std::vector<ReaderWindow> LauncherReaderSource::ReaderWindows() const {
    std::vector<ReaderWindow> windows;
    if (!window_.shown()) return windows;
    TDialogForm* dialog = OpenDialog();
    windows.push_back(WindowOf(DescribeWindow(MainScreen()), window_, dialog == nullptr));
    if (dialog != nullptr) {
        windows.push_back(
            WindowOf(DescribeDialog(DialogScreenOf(*dialog, window_.Font().ansiCodePage)), *dialog, true));
    }
    return windows;
}

void LauncherReaderSource::ReaderPress(int window, const std::vector<int>& path) {
    // The node found below points into this vector, so it has to live until the press is done.
    const std::vector<ReaderWindow> windows = ReaderWindows();
    if (window < 0 || window >= static_cast<int>(windows.size())) return;
    const ReaderNode* node = StillThere(windows[static_cast<std::size_t>(window)].tree, path);
    if (node == nullptr) return;
    if (window == 0) {
        if (node->role == ReaderRole::ListItem) {
            window_.CheckList().TickByReader(*node->target);
        } else {
            window_.PressPlaceByReader(*node->target);
        }
        return;
    }
    // Index 1 exists just when ReaderWindows found an open dialog a moment ago, so OpenDialog
    // gives a dialog here and not null.
    const std::vector<DialogButton*> buttons = DialogButtons(*OpenDialog());
    if (*node->target < static_cast<int>(buttons.size()))
        buttons[static_cast<std::size_t>(*node->target)]->do_callback();
}

}  // namespace autorun
