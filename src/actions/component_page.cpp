/*
 * Turns a clicked menu button into either a direct run of its action or a page of components to
 * tick, and runs the ticked ones. CompoundAction fills LaunchList and the check list side by side,
 * so a row number is also a slot index, and the mouse, key and tick handlers depend on that
 * pairing. Ticks are copied into the slots as they change; RunTickedComponents reads the slots and
 * not the view's marks.
 */
#include "actions/component_page.h"

#include <algorithm>

#include "actions/action_kind.h"
#include "actions/action_text.h"
#include "actions/launch_list.h"
#include "platform/text/text_ops.h"

namespace autorun {

namespace {

// The name test also rejects slots that ClearActionExecArray has emptied, since it leaves the
// list's length as it was.
bool IsListedSlot(const LauncherState& state, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < state.LaunchList.size() &&
           !state.LaunchList[static_cast<std::size_t>(index)].Name.empty();
}

LaunchItem LaunchItemFor(const CatalogueAction& entry) {
    LaunchItem item;
    item.ButtonAction = entry.Action;
    item.Caption = entry.Text;
    item.Hint = entry.Description;
    item.ButtonCommand = entry.Command;
    item.ButtonDiskVerifyFile = entry.DiskVerifyFile;
    return item;
}

}  // namespace

ActionEnd InstallButtonClick(LauncherState& state, LauncherHost& host, const LaunchItem& button) {
    if (KindOfAction(button.ButtonAction, ActionSource::MenuButton) != ActionKind::ComponentList) {
        ClickContext click(state.cp());
        return SingleAction(state, host, click, button);
    }
    CompoundAction(state, host, button);
    return ActionEnd::Done;
}

void CompoundAction(LauncherState& state, LauncherHost& host, const LaunchItem& button) {
    CheckListView& checks = host.View().InstallChecks();
    checks.Clear();
    // A start-up stopped by a negative ActionTotal leaves it negative: no slots then.
    const auto slotCount = static_cast<std::size_t>(std::max<std::int32_t>(state.ActionCount, 0));
    // Empty names take no slot: "Action1,,Action3" fills slots 0 and 1, provided ActionCount is at
    // least 2.
    const std::size_t used = FillLaunchList(state.LaunchList, button.ButtonAction, slotCount);
    if (used > 0) state.LaunchList[0].Selected = true;
    for (std::size_t slot = 0; slot < used; ++slot) {
        // "Action3" reads the key "Text3". A missing text still adds a row, an empty one, which
        // keeps rows and slots aligned.
        checks.AddRow(state.Text("Text" + ActionNumberText(state.LaunchList[slot].Name, state.cp())));
    }
    host.ShowPage(Page::Component);
    if (used == 0) return;
    checks.SetChecked(0, true);
    checks.SetCurrentRow(0);
}

void InstallChecksClickCheck(LauncherState& state, LauncherHost& host) {
    const CheckListView& checks = host.View().InstallChecks();
    const int row = checks.CurrentRow();
    if (!IsListedSlot(state, row)) return;
    state.LaunchList[static_cast<std::size_t>(row)].Selected = checks.Checked(row);
}

void InstallChecksMouseMove(LauncherState& state, LauncherHost& host, int x, int y) {
    CheckListView& checks = host.View().InstallChecks();
    if (!checks.HasFocus()) checks.TakeFocus();
    const int row = checks.RowAt(x, y);
    // Over no row the current row stays, and its description is shown again.
    if (row >= 0 && row != checks.CurrentRow()) checks.SetCurrentRow(row);
    ShowComponentDescription(state, host, checks.CurrentRow());
}

void InstallChecksKeyUp(LauncherState& state, LauncherHost& host) {
    ShowComponentDescription(state, host, host.View().InstallChecks().CurrentRow());
}

void ShowComponentDescription(const LauncherState& state, LauncherHost& host, int index) {
    if (!IsListedSlot(state, index)) return;
    const std::string& name = state.LaunchList[static_cast<std::size_t>(index)].Name;
    const std::string description = state.Text("Description" + ActionNumberText(name, state.cp()));
    host.View().SetInfoText(StringReplace(description, "\\n", kLineBreak, state.cp()));
}

ActionEnd RunTickedComponents(LauncherState& state, LauncherHost& host) {
    ClickContext click(state.cp());  // one read of the registry for all components
    host.ShowPage(Page::Menu);
    // The loop holds references into LaunchList, so nothing called from it may refill the list.
    for (const LaunchAct& slot : state.LaunchList) {
        if (!slot.Selected) continue;
        // Each entry is looked up only when its turn comes: a number out of range in the second
        // ticked slot throws after the first component has run.
        const LaunchItem item = LaunchItemFor(CatalogueEntryOf(state, slot.Name));
        host.ShowDelayDialog(state.Text("Title"), state.Text("InstallProgressMessage") + "\n\r\n\r" + item.Caption,
                             kInstallNoticeSeconds);
        // The remaining components are dropped because the dialogs, the notice among them, are
        // gone by now.
        if (SingleAction(state, host, click, item) == ActionEnd::LauncherClosing) return ActionEnd::LauncherClosing;
    }
    return ActionEnd::Done;
}

void ReturnToMenu(LauncherHost& host) { host.ShowPage(Page::Menu); }

}  // namespace autorun
