#pragma once
// The launch list of the component page: the catalogue actions a list such as
// "Action1,Action3" names, one slot per listed action, and the numbers in those names.
#include <cstdint>
#include <string>
#include <string_view>

#include "actions/launcher_state.h"

namespace autorun {

// Empties the list, then writes the names of the comma-separated list into slots in order,
// unticked, one slot per name up to `slotCount` slots. Names keep their blanks. Empty names
// (two commas in a row, a comma at either end) take no slot, so that slot k is always row k of
// the check list; names beyond the last slot are ignored. Returns the number of slots used.
std::size_t FillLaunchList(LaunchActArray& slots, std::string_view actionList, std::size_t slotCount);

// What remains of a name after every "Action", in any case, is removed: "Action3" -> "3".
std::string ActionNumberText(std::string_view name, CodePage cp);

// The number of a listed action ("Action3": 3), as CatalogueEntryOf checks it against a
// catalogue of `actionCount` actions; throws the same errors.
std::int32_t CatalogueNumberOf(std::string_view name, std::int32_t actionCount, CodePage cp);

// The catalogue entry of a listed action. Throws Error for a number that is not an integer
// ("'<text>' is not a valid integer value") or that lies outside 1 to ActionCount ("Range
// check error"). A number within ActionCount whose entry was never filled (start-up stopped
// before it) gives an empty entry.
const CatalogueAction& CatalogueEntryOf(const LauncherState& state, std::string_view name);

}  // namespace autorun
