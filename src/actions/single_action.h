#pragma once
// SingleAction: carries out the action string of one launch item: closing the launcher, an
// information text, a disc change, the disc check by a verification file, the tokens, and a
// launch with a wait. Reads and changes the disc state in `state`, and works on the click's
// context.
#include "actions/click_context.h"
#include "actions/launcher_host.h"
#include "actions/launcher_state.h"

namespace autorun {

enum class ActionEnd {
    Done,             // the action is over; the launcher goes on
    LauncherClosing,  // "$EXIT$": the main window was asked to close and the dialogs are gone
};

// The Java runtime below the registry's "PathName" of the key named by "RegKey".
std::string JavaExePathFor(const LauncherState& state, RegistryReader& registry);

// Runs the item's action; a Retry in the not-found prompt runs it again from the start, as
// often as the user asks (the click's registry is read once for all passes). Throws Error when
// the Java location cannot be read (a "PathName" that is not a string); the caller shows it.
ActionEnd SingleAction(LauncherState& state, LauncherHost& host, ClickContext& click, const LaunchItem& item);

}  // namespace autorun
