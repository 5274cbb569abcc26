#pragma once
// Where a medium's install.jar keeps what the launcher reads: one folder holding the
// properties entries of the languages, with the pictures in its "image/" folder.
#include <string>
#include <string_view>

namespace autorun {

inline constexpr std::string_view kLauncherArchiveFolder = "com/zelmont/integration/tools/launcher/";

// The properties entry of a language suffix ("", "_de", "_ja", ...).
inline std::string PropertiesEntryName(std::string_view languageSuffix) {
    return std::string(kLauncherArchiveFolder) + "launcher_windows" + std::string(languageSuffix) + ".properties";
}

// The picture entries named by MainImage and SecondImage.
inline std::string PictureEntryName(std::string_view imageName) {
    return std::string(kLauncherArchiveFolder) + "image/" + std::string(imageName);
}

}  // namespace autorun
