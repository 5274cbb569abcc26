#pragma once
// The checks across the properties entries of a medium.
#include <memory>
#include <vector>

#include "authoring/check_context.h"
#include "authoring/check_findings.h"

namespace autorun {

// Keys that one language's entry sets and another's of the same system and section lacks;
// and, for each Linux entry with a Windows sibling (same suffix and section), every key outside
// the actions, commands, verification files and tooltips that differs or is set in only one.
void CompareEntries(const std::vector<std::unique_ptr<EntryUnderCheck>>& entries, Findings& findings);

}  // namespace autorun
