#pragma once
// The report of `autorun-disc config`: what loading found, one item per line, in UTF-8.
// People who make media read it and tests parse it, so its form does not change.
#include <optional>
#include <ostream>
#include <string>

#include "config/config_loader.h"

namespace autorun {

void WriteConfigReport(std::ostream& out, const LoadedConfig& config, const LoaderEnvironment& environment,
                       const std::optional<std::string>& error);

}  // namespace autorun
