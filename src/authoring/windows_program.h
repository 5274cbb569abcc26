#pragma once
// What Windows's loader needs of a program's headers before it starts it: `check` and `medium`
// refuse an autorun.exe that Windows would not start, and tell a signed one from an unsigned one.
#include <string>
#include <string_view>

namespace autorun {

struct WindowsProgramHeaders {
    // Why Windows would not start it, e.g. "its section .text lies past its end"; empty when
    // its headers are sound: "MZ" and the PE signature where it points, a machine Windows runs
    // (x86, x86-64, ARM64) with the optional header of its kind, an executable image that is
    // no DLL, the Windows GUI or console subsystem, and the headers and each section's data
    // inside the file.
    std::string fault;
    // Its certificate table lies inside the file (an Authenticode signature); false with a fault.
    bool signature = false;
};

// From the whole program.
WindowsProgramHeaders ReadWindowsProgramHeaders(std::string_view bytes);

// From a file, reading its headers alone: a few kilobytes (at most 3 MB for the largest
// section table), however large the file. Throws Error when the file cannot be read.
WindowsProgramHeaders ReadWindowsProgramFile(const std::string& path);

}  // namespace autorun
