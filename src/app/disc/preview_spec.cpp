/*
 * Describes the arguments of the preview command in one table, whose --lang choices come from
 * Languages(), so that a language added there is accepted here too.
 */
#include "app/disc/preview_spec.h"

#include <algorithm>

#include "platform/text/languages.h"

namespace autorun::disc {

std::vector<std::string> LanguageChoices(bool withAll) {
    std::vector<std::string> codes;
    for (const Language& language : Languages()) codes.push_back(language.code);
    // Sorted before "all" is added; otherwise "all" would land ahead of "de" instead of at the
    // end.
    std::sort(codes.begin(), codes.end());
    if (withAll) codes.push_back("all");
    return codes;
}

const CommandSpec& PreviewCommand() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The null at the end is the place of the function that runs the command.
    static const CommandSpec command = {
        "preview",
        "[DIR]",
        0,
        1,
        "write PNG pictures of the launcher's window in each language",
        "Draws the launcher's window for the medium or medium project in DIR (the current folder\n"
        "by default) as the launcher does, in each language and on both pages, and writes\n"
        "OUT/<lang>-page<n>.png. It needs an X server: $DISPLAY, else a private Xvfb. It draws\n"
        "at factor 1 whatever the display's density, unless --scale names another.",
        {{"--out", "DIR", {}, "the folder of the pictures (required)"},
         {"--lang", "", LanguageChoices(true), "only this language (default: all)"},
         {"--page", "", {"1", "2", "all"}, "only this page (default: all)"},
         {"--scale", "FACTOR", {}, "draw as on a dense screen of this factor: 1.25, 1.5, 2, ... 4 (default: 1)"}},
        nullptr};
    return command;
}

}  // namespace autorun::disc
