#pragma once
// The click dispatch of the menu buttons and the component page (page 2): a check list with
// one row per catalogue action a button lists, a description that follows the pointer, and
// Install, which runs every ticked component in slot order, each after a timed notice.
#include "actions/launcher_host.h"
#include "actions/single_action.h"
#include "actions/launcher_state.h"

namespace autorun {

inline constexpr int kInstallNoticeSeconds = 5;

// A button whose action contains "Action" (this exact case) opens the component page; any
// other runs its action.
ActionEnd InstallButtonClick(LauncherState& state, LauncherHost& host, const LaunchItem& button);

// Rebuilds the launch list and the check list from the button's action list and shows
// page 2 with the first row ticked and current.
void CompoundAction(LauncherState& state, LauncherHost& host, const LaunchItem& button);

// The user toggled the current row's check mark.
void InstallChecksClickCheck(LauncherState& state, LauncherHost& host);

// The pointer moved over the list (client coordinates): focus, current row, description.
void InstallChecksMouseMove(LauncherState& state, LauncherHost& host, int x, int y);

// A key was released in the list: the description follows the current row.
void InstallChecksKeyUp(LauncherState& state, LauncherHost& host);

// Shows the description of the component in slot `index`, with "\n" (either case) as a line
// break. An index that names no listed component (-1: no current row) leaves it unchanged.
void ShowComponentDescription(const LauncherState& state, LauncherHost& host, int index);

// Runs the ticked components in slot order. Stops at the first error (thrown to the caller,
// the earlier components have run) and at once when a component closes the launcher.
ActionEnd RunTickedComponents(LauncherState& state, LauncherHost& host);

void ReturnToMenu(LauncherHost& host);

}  // namespace autorun
