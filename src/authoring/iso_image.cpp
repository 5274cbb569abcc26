#include "authoring/iso_image.h"

#include "authoring/external_tool.h"
#include "platform/error.h"

namespace autorun {

void WriteIsoImage(const std::string& tree, const std::string& image, const std::string& label) {
    const ExternalToolRun run =
        RunExternalTool({"xorriso", "-as", "mkisofs", "-r", "-J", "-joliet-long", "-V", label, "-o", image, tree},
                        {"xorriso", "writes the ISO image"});
    if (run.succeeded) return;
    throw Error("xorriso failed to write the ISO image (" + run.how + "):\n" + OutputEnding(run.output));
}

}  // namespace autorun
