#pragma once
// Where a medium's install.jar keeps what the launcher reads: one folder holding the
// properties entries of the languages, with the pictures in its "image/" folder.
#include <string>
#include <string_view>

#include "platform/host_system.h"

namespace autorun {

inline constexpr std::string_view kLauncherArchiveFolder = "com/zelmont/integration/tools/launcher/";

// One system's properties entry of a language suffix ("", "_de", "_ja", ...):
// launcher_windows<suffix>.properties or launcher_linux<suffix>.properties.
inline std::string PropertiesEntryName(HostSystem system, std::string_view languageSuffix) {
    const std::string_view name = system == HostSystem::Linux ? "launcher_linux" : "launcher_windows";
    return std::string(kLauncherArchiveFolder) + std::string(name) + std::string(languageSuffix) + ".properties";
}

// The Windows entry of a language suffix: the one every medium has, which the Linux launcher
// also reads when the medium holds no Linux entry of that suffix.
inline std::string PropertiesEntryName(std::string_view languageSuffix) {
    return PropertiesEntryName(HostSystem::Windows, languageSuffix);
}

// The picture entries named by MainImage and SecondImage.
inline std::string PictureEntryName(std::string_view imageName) {
    return std::string(kLauncherArchiveFolder) + "image/" + std::string(imageName);
}

}  // namespace autorun
