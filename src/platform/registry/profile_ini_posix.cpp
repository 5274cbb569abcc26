// The profile read on POSIX: the file's bytes through ReadProfileString.
#include "platform/files.h"
#include "platform/registry/profile_ini.h"

namespace autorun {

std::string GetPrivateProfileString(const std::string& fileSystemPath, std::string_view section,
                                    std::string_view key, std::string_view defaultValue, CodePage cp) {
    const auto bytes = ReadFileBytes(fileSystemPath);
    if (!bytes) return std::string(defaultValue.substr(0, kProfileValueMax));
    return ReadProfileString(*bytes, section, key, defaultValue, cp);
}

}  // namespace autorun
