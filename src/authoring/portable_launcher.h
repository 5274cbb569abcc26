#pragma once
// Where the authoring tool finds the portable launcher it puts on media.
#include <string>

namespace autorun {

// portable/autorun-launcher beside the running autorun-disc, as the build lays them out.
std::string DefaultPortableLauncher();

}  // namespace autorun
