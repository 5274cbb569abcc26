#pragma once
// What the X server the tests draw on spends for a launcher: its resident memory (a launcher's
// pixmaps and images live there, not in the launcher) and its processor time.

namespace autorun::hostile {

// The resident memory of the tests' own X server (AUTORUN_XVFB_PID, set by run-under-xvfb.sh),
// in KiB; -1 when the server is not ours.
long XServerResidentKiB();

// The processor time that server has used so far, in seconds; -1 when the server is not ours.
double XServerProcessorSeconds();

}  // namespace autorun::hostile
