#pragma once
// The common controls (comctl32), loaded when first needed rather than imported: attaching the
// library costs more at start-up than the whole first paint of the window, and the window
// needs it only for its tooltips.

namespace autorun {

// Loads the common controls (version 6 through the program's manifest) and registers their
// window classes; the first call does the work, later calls give its answer. False when the
// library or its registration is missing: the tooltips are then left out, nothing else.
bool LoadCommonControls();

}  // namespace autorun
