// The profile read on Windows: the system's GetPrivateProfileStringA.
#include <windows.h>
#undef GetPrivateProfileString

#include <string>

#include "platform/registry/profile_ini.h"

namespace autorun {

std::string GetPrivateProfileString(const std::string& fileSystemPath, std::string_view section, std::string_view key,
                                    std::string_view defaultValue, CodePage) {
    // One byte more than the longest value, because the system call counts the closing NUL in the
    // buffer size.
    char buffer[kProfileValueMax + 1] = {};
    // The views need not end in NUL, so each is copied into a string that lives until the call
    // returns.
    const DWORD length =
        GetPrivateProfileStringA(std::string(section).c_str(), std::string(key).c_str(),
                                 std::string(defaultValue).c_str(), buffer, sizeof buffer, fileSystemPath.c_str());
    // The returned length leaves out the closing NUL.
    return std::string(buffer, length);
}

}  // namespace autorun
