/*
 * Changes the current folder of the whole process, so relative paths used afterwards start from
 * the new one.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/disc/command_spec.h"
#include "app/disc/working_folder.h"

namespace autorun::disc {

void EnterFolder(const std::string& folder) {
    if (chdir(folder.c_str()) != 0) throw UsageError("cannot enter " + folder + ": " + std::strerror(errno));
}

}  // namespace autorun::disc
