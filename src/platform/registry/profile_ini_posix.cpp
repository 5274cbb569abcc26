// The profile read on POSIX: the file's first bytes through ReadProfileString.
#include "platform/files.h"
#include "platform/registry/profile_ini.h"

namespace autorun {

std::string GetPrivateProfileString(const std::string& fileSystemPath, std::string_view section, std::string_view key,
                                    std::string_view defaultValue, CodePage cp) {
    const auto prefix = ReadFilePrefix(fileSystemPath, kProfileFileLimit);
    if (!prefix) return std::string(defaultValue.substr(0, kProfileValueMax));
    if (!prefix->whole) return ReadProfileStringOfPrefix(prefix->bytes, section, key, defaultValue, cp);
    return ReadProfileString(prefix->bytes, section, key, defaultValue, cp);
}

}  // namespace autorun
