/*
 * Empties and unticks each launch slot but keeps the list's length.
 */
#include "actions/launcher_state.h"

namespace autorun {

void LauncherState::ClearActionExecArray() {
    for (LaunchAct& slot : LaunchList) slot = LaunchAct{};
}

}  // namespace autorun
