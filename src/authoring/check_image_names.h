#pragma once
// The names of a medium's files that its ISO image cannot carry: the Joliet tree, which Windows
// shows, holds at most 64 UCS-2 characters and forbids some characters. `medium --iso` refuses
// such a name rather than cut it; check reports each beforehand.
#include <string>

#include "authoring/check_findings.h"

namespace autorun {

// Every name under `folder`, reported as an error at "PREFIX/RELATIVE/PATH" (`prefix` "disc" for
// a project's disc/ folder, empty for a medium).
void CheckImageNames(const std::string& folder, const std::string& prefix, Findings& findings);

}  // namespace autorun
