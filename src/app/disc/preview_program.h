#pragma once
// The preview program beside the tool, which holds the launcher's own window (the window
// toolkit stays out of the tool): it draws the pictures of `preview` and measures the menu
// buttons for `check --layout`. On Linux it is handed the project and the output folder as
// they are; on Windows, whose launcher code names files in the ANSI code page, the tool stages
// the medium, runs the program in it and writes the pictures it draws, so that every folder
// name the tool accepts works there too.
#include <string>
#include <vector>

namespace autorun::disc {

struct PreviewPictures {
    std::string directory;             // the project or medium; empty: the current folder
    std::string out;                   // where the pictures go
    std::vector<std::string> options;  // --lang, --page and --scale, as given
};

// Writes the pictures, prints each file's name, prints the error boxes that a language shows
// (on standard error) and returns the exit status: 0, or 1 when an error box was shown or the
// pictures could not be drawn or written ("autorun-disc preview: MESSAGE" on standard error).
// On Linux the program takes this process's place; this returns only by throwing Error when the
// program cannot be started.
int DrawPreviewPictures(const PreviewPictures& request);

// The faults of the menu buttons as the window lays them out in each language, one a line:
// "WHERE<tab>error<tab>MESSAGE". Throws Error when the layout cannot be measured.
std::string MeasureMenuLayout(const std::string& directory);

}  // namespace autorun::disc
