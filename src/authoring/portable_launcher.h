#pragma once
// Where the authoring tool finds the files it carries with it: the launchers it puts on media
// and its helper programs.
#include <optional>
#include <string>
#include <vector>

namespace autorun {

// `name` for autorun-disc at `toolPath`: installed as <prefix>/bin/autorun-disc, these files
// are in <prefix>/lib/autorun-disc; in a build tree, `buildRelative` names the place beside
// the tool where the build writes it.
std::string CompanionFile(const std::string& toolPath, const std::string& name, const std::string& buildRelative);

// <prefix>/lib/autorun-disc for autorun-disc installed as <prefix>/bin/autorun-disc; none in a
// build tree.
std::optional<std::string> InstalledCompanionFolder(const std::string& toolPath);

// The portable Linux launcher for the running autorun-disc (on Windows: autorun-launcher in
// autorun-disc.exe's folder).
std::string DefaultPortableLauncher();

// The portable Linux launchers the running autorun-disc puts on media: DefaultPortableLauncher(),
// and where it is installed, those for other machines beside it (autorun-launcher-<machine>),
// in the order of their names. A build tree has only the first: `--linux-launcher` names others.
std::vector<std::string> DefaultPortableLaunchers();

// autorun.exe where the package installs it beside the portable launcher; none in a build tree
// (there `--windows-launcher` names it) or when the package was built without it. On Windows:
// autorun.exe in autorun-disc.exe's folder, when it is there.
std::optional<std::string> InstalledWindowsLauncher();

}  // namespace autorun
