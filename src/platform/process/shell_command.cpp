/*
 * Builds the opener command as plain text; only major version 4 picks cmd.exe, any other number, 0
 * included, gets explorer.exe.
 */
#include "platform/process/shell_command.h"

namespace autorun {

std::string ExplorerCommandFor(int osMajorVersion, std::string_view systemRoot) {
    if (osMajorVersion == 4) return std::string(systemRoot) + "\\system32\\cmd.exe /min /c start";
    return std::string(systemRoot) + "\\explorer.exe";
}

std::string PlatformExplorerCommand() { return "xdg-open"; }

}  // namespace autorun
