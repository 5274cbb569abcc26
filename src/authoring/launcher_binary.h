#pragma once
// What the authoring tool needs to know of a portable launcher before it puts it on a
// medium: the machine it runs on (the folder bin/linux-<machine>) and the glibc it needs.
#include <string>
#include <string_view>

namespace autorun {

struct LauncherBinary {
    std::string machine;       // "x86_64" or "aarch64", as `uname -m` says it
    std::string glibcVersion;  // the highest GLIBC_<version> it asks for, e.g. "2.35"; "" for none
};

// Reads a 64-bit little-endian ELF program: its machine from the header, its glibc version
// from the version needs (section .gnu.version_r) of the glibc libraries (libc, libm, the
// loader). Throws Error naming `path`
// when the bytes are not such a program or its version section cannot be read.
LauncherBinary InspectLauncher(std::string_view bytes, const std::string& path);

// "2.35" against "2.4": version numbers compared part by part, as numbers.
bool VersionLess(std::string_view a, std::string_view b);

}  // namespace autorun
