// autorun-disc init DIR [--title TEXT]
#include <iostream>

#include "app/disc/commands.h"
#include "authoring/project_init.h"

namespace autorun::disc {

// Reads the folder from positional[0], so the parser must already have insisted on DIR.
// WriteNewProject comes before the message, so an exception from it leaves without claiming that a
// project was written.
int RunInit(const ParsedArguments& arguments) {
    InitRequest request;
    request.directory = arguments.positional[0];
    if (const auto title = arguments.Value("--title")) request.title = *title;
    WriteNewProject(request);
    std::cerr << "autorun-disc: wrote the medium project " << request.directory << " (autorun-disc check "
              << request.directory << ", then autorun-disc medium " << request.directory << " OUT_DIR)\n";
    return 0;
}

}  // namespace autorun::disc
