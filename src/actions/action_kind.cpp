/*
 * Sorts an action string into its kind by text tests in a fixed order, the first match deciding.
 */
#include "actions/action_kind.h"

#include "actions/action_text.h"
#include "platform/text/text_ops.h"

namespace autorun {

bool ListsComponents(const std::string& action) { return Contains(action, "Action"); }

ActionKind KindOfAction(const std::string& action, ActionSource source) {
    // "[DIALOG]Action" is a list from a menu button but information text from the catalogue.
    if (source == ActionSource::MenuButton && ListsComponents(action)) return ActionKind::ComponentList;
    if (action == kExitAction) return ActionKind::Exit;
    if (Contains(action, kDialogMarker)) return ActionKind::InformationText;
    if (Contains(action, kDiscChangeMarker)) return ActionKind::DiscChange;
    return ActionKind::Launch;
}

}  // namespace autorun
