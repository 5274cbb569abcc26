#pragma once
// What the preview program is asked, and what its two forms share: on Linux it shows the FLTK
// window on an X server and reads it back, on Windows it paints the Win32 window, never shown,
// into bitmaps. Both make the window in the medium as the launcher makes it for each language.
//   autorun-disc-preview [DIR] --out DIR [--lang de|en|es|fr|ja|all] [--page 1|2|all] [--scale FACTOR]
//   autorun-disc-preview [DIR] --layout
#include <optional>
#include <string>
#include <vector>

#include "authoring/button_layout.h"
#include "config/config_loader.h"
#include "launcher/launcher_face.h"
#include "platform/host_system.h"
#include "platform/text/languages.h"
#include "view/display_scale.h"

namespace autorun::preview {

// The Windows program's exit status when it could not make or paint a window, after saying why
// on standard error (1 stays the status of an error box shown, 2 that of a usage error).
inline constexpr int kPreviewProgramFailed = 3;

struct PreviewRequest {
    std::string directory = ".";
    std::string out;  // empty when the layout is measured
    std::vector<const Language*> languages;
    std::vector<int> pages;  // 1, 2 or both, in that order
    double scale = kUnscaled;
    bool layout = false;
};

// The request of the program's arguments; none when they are not one (the usage applies).
// Throws Error for a --scale that names no factor the launcher draws at.
std::optional<PreviewRequest> ParsePreviewRequest(const std::vector<std::string>& words);

// The usage line, with the language codes of the table.
std::string PreviewUsage();

// The environment the launcher of a user of `language` loads with on `system`
// (AUTORUN_CODEPAGE still overrides the code page, as in the launcher).
LoaderEnvironment PreviewEnvironment(const Language& language, HostSystem system);

// The first visible menu button whose action lists components (it opens page 2); 0 for none.
int ComponentListButton(const LauncherState& state);

// "<code>-page<n>.png".
std::string PictureName(const Language& language, int page);

// The faults of the visible menu buttons, laid out in a window whose pages are width x height
// (configured pixels), as check reports them: "ENTRY [EDITION] KEY<tab>error<tab>MESSAGE\n".
// None for a configuration that named no buttons.
std::vector<std::string> LayoutFaultLines(const LoadedConfig& config, const std::vector<LaidOutButton>& shown,
                                          int width, int height);

}  // namespace autorun::preview
