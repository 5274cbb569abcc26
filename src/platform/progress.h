#pragma once
// How far a long step of the authoring tool has come (files and bytes), for a display that
// the caller chooses; the step itself never prints.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace autorun {

struct Progress {
    std::string step;  // what is being done, e.g. "packing install.jar"
    std::size_t files = 0;
    std::size_t totalFiles = 0;
    std::uint64_t bytes = 0;
    std::uint64_t totalBytes = 0;
};

// Called as the step advances; an empty one is not called.
using ProgressReport = std::function<void(const Progress&)>;

}  // namespace autorun
