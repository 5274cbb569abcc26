#pragma once
// The resident memory of the X server the tests draw on: what a launcher costs the server (its
// pixmaps and images live there, not in the launcher).

namespace autorun::hostile {

// The resident memory of the tests' own X server (AUTORUN_XVFB_PID, set by run-under-xvfb.sh),
// in KiB; -1 when the server is not ours.
long XServerResidentKiB();

}  // namespace autorun::hostile
