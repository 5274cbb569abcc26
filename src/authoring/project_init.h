#pragma once
// `autorun-disc init`: a new medium project that `check` passes and `medium` turns into a
// working medium: autorun.inf, disc/ with an installer script for each system and a read-me,
// and jar/ with the default language's properties texts (the Windows entry and the Linux
// entry, the same texts with each system's actions) and two pictures.
#include <string>

namespace autorun {

struct InitRequest {
    std::string directory;             // a new folder, or an empty one
    std::string title = "My Product";  // UTF-8; written in code page 1252
};

// Throws Error when the folder exists and is not empty, when the title is empty or has a
// character code page 1252 lacks, and when a file cannot be written.
void WriteNewProject(const InitRequest& request);

// The properties text of the default language for one system, every key the launcher reads
// with a comment line before it. `title` is in code page 1252.
std::string StarterProperties(const std::string& title, bool forLinux);

}  // namespace autorun
