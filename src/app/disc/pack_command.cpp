// autorun-disc pack SRC_DIR OUT.jar
#include <iostream>

#include "app/disc/commands.h"
#include "app/disc/progress_line.h"
#include "authoring/interruption.h"
#include "authoring/zip_writer.h"

namespace autorun::disc {

int RunPack(const ParsedArguments& arguments) {
    const std::string& archive = arguments.positional[1];
    const InterruptionWatch watch;  // Ctrl-C removes the partial archive
    ProgressLine line(std::cerr, StandardErrorIsTerminal());
    // The report refers back to the progress line, which therefore has to outlive this call.
    // Clearing it before the message lets that start on an empty line; without a terminal both do
    // nothing.
    const std::size_t files = PackDirectory(arguments.positional[0], archive, line.Report());
    line.Clear();
    std::cerr << "autorun-disc: packed " << files << " files into " << archive << '\n';
    return 0;
}

}  // namespace autorun::disc
