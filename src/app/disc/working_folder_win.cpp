/*
 * Changes the current folder of the whole process through the wide-character call, and reports a
 * refusal with the system's own message.
 */
#include <windows.h>

#include "app/disc/command_spec.h"
#include "app/disc/working_folder.h"
#include "platform/wide_path_win.h"

namespace autorun::disc {

void EnterFolder(const std::string& folder) {
    if (!SetCurrentDirectoryW(WidePath(folder).c_str())) {
        throw UsageError("cannot enter " + folder + ": " + SystemMessage(GetLastError()));
    }
}

}  // namespace autorun::disc
