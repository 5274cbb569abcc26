#pragma once
// The checks of the actions that the menu buttons and the catalogue of one properties entry
// run, parsed as the action interpreter parses them, against the files of the medium.
#include "authoring/check_context.h"
#include "authoring/check_findings.h"

namespace autorun {

// A command line longer than this is cut by the Windows launcher's process start.
inline constexpr std::size_t kMaxCommandLine = 512;

// For every visible menu button and every catalogue action (as far as ActionTotal converts): a program or
// document under $PWD that is missing from the medium; on a Linux entry, a program that
// cannot be started there (not executable, no "#!" line, no ELF program); a verification file
// that is neither on the medium nor explained by a disc change; a component list that names
// no catalogue action; $JAVA (a note: it needs the registry); command lines over 512 characters.
void CheckActions(const EntryUnderCheck& entry, const MediumFiles& medium, Findings& findings);

// Visible menu buttons whose position lies outside the window.
void CheckLayout(const EntryUnderCheck& entry, Findings& findings);

}  // namespace autorun
