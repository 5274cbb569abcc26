#pragma once
// `autorun-disc check`: reads a medium (or a medium project) as the launcher does, with the
// launcher's own loading, conversions and action parsing, and reports every fault it finds
// instead of stopping at the first.
#include <string>

#include "authoring/check_findings.h"

namespace autorun {

struct CheckRequest {
    std::string directory;     // a medium's root, or a project (autorun.inf, jar/, disc/)
    bool allEditions = false;  // every section of every entry, not only the edition of autorun.inf
    Findings::Sink sink;       // when given, each finding goes there at once and is only counted
};

struct CheckOutcome {
    Findings findings;
    CheckSummary summary;
};

// Every properties entry of install.jar (the languages "", _de, _es, _fr and _ja, each read in
// its own code page, or in AUTORUN_CODEPAGE's; the Windows and the Linux entries), with the
// checks of check_keys.h, check_actions.h and check_pictures.h, and across entries: keys one
// language sets and another lacks, and a Linux entry that differs from its Windows sibling in
// more than its actions, commands, verification files and tooltips. A project's jar/ is packed
// into a temporary archive first. Throws Error only when the directory cannot be read.
CheckOutcome CheckMedium(const CheckRequest& request);

}  // namespace autorun
