/*
 * Copies argv without the program's name; an argc of 0 or 1 gives an empty list.
 */
#include "app/disc/tool_arguments.h"

namespace autorun::disc {

std::vector<std::string> ToolArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace autorun::disc
