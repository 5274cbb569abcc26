#pragma once
// The checks of one properties entry's keys: every value the launcher converts, each on its
// own (the launcher stops at the first that fails); keys it never reads; text that looks like
// UTF-8 in an entry read in another code page.
#include <cstdint>
#include <string>
#include <vector>

#include "authoring/check_context.h"
#include "authoring/check_findings.h"

namespace autorun {

// Converts ActionTotal, the window size, the menu buttons' positions and colours and the
// catalogue's Command keys as the launcher does, reporting each failure with the launcher's
// message. Sets the entry's ActionCount as the model does (0 when it fails); the menu items and
// the catalogue's actions are read where they are checked (MenuItemOf, CheckedCatalogueAction).
void CheckValues(EntryUnderCheck& entry, Findings& findings);

// Beyond this many catalogue actions the keys are not checked one by one.
inline constexpr std::int32_t kMaxCheckedActions = 999;

// ActionTotal as the launcher converts it, 0 when it does not convert, at most kMaxCheckedActions.
std::int32_t CheckedActionCount(const LauncherState& state);

// Catalogue action `number` (from 1) as the model fills it; Command false when it does not convert.
CatalogueAction CheckedCatalogueAction(const LauncherState& state, std::int32_t number);

// Keys the launcher never reads, each with the nearest key it does read while `suggestions`
// (shared by the entries of one check) lasts; each search costs the distances to every key the
// launcher reads, so a text of many unknown keys gets them only for its first ones.
void CheckKeyNames(const EntryUnderCheck& entry, Findings& findings, std::size_t& suggestions);

// Unknown keys of one check that get a nearest key named (a real medium has a handful).
inline constexpr std::size_t kSuggestedKeys = 200;

// Values that are UTF-8 text, in an entry read in a single-byte or double-byte code page.
void CheckEncoding(const EntryUnderCheck& entry, Findings& findings);

// Every key the launcher reads, the numbered ones with the place of their number written as
// "<i>" (menu buttons 1 to 11: "Button<i>Text") or "<n>" (catalogue actions: "Action<n>").
std::vector<std::string> KeyNamesRead();

// True for the keys a Linux entry may set differently from its Windows sibling: the actions,
// commands, verification files and tooltips (the catalogue's descriptions are its tooltips).
bool IsPlatformKey(const std::string& key);

}  // namespace autorun
