#pragma once
// GetRegistryValue: reads one string value from the system's registry (on Windows the real one;
// elsewhere the registry file named by AUTORUN_REGISTRY, see registry_file.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

namespace autorun {

// Where a registry path leads: the path's root name (the text before its first "\") selects
// HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_USERS or HKEY_LOCAL_MACHINE when it equals one of
// them exactly, else HKEY_CURRENT_USER; every "root\" is removed from the path, ignoring case,
// to give the sub-key, and then one leading "\". An empty sub-key is the root itself.
struct RegistryLocation {
    std::string_view root;  // one of the four names above
    std::string subKey;
};
RegistryLocation LocateRegistryKey(std::string_view registryPath, CodePage cp);

// The text of a value found in the registry, by the type rules: empty data gives the empty
// text; a string (type 1) or an expandable string (2, not expanded) gives its data up to the
// first NUL; any other type throws Error("Invalid data type for '<name>'").
std::string RegistryValueText(std::uint32_t type, std::string_view data, std::string_view valueName);

// Reads the value at the path's key. A missing or unreadable key or value gives the empty
// text; otherwise RegistryValueText's rules hold.
std::string GetRegistryValue(std::string_view registryPath, std::string_view valueName, CodePage cp);

// Reads values as GetRegistryValue does, reading what stands for the registry at most once for
// its life: on POSIX the registry file, parsed at the first read and kept (the launcher holds
// one per click, so a click's retries and components share one read). On Windows the registry
// is the system's, read where it lies.
class RegistryReader {
public:
    explicit RegistryReader(CodePage cp);
    ~RegistryReader();
    RegistryReader(const RegistryReader&) = delete;
    RegistryReader& operator=(const RegistryReader&) = delete;

    std::string Value(std::string_view registryPath, std::string_view valueName);

private:
    struct Kept;
    CodePage cp_;
    std::unique_ptr<Kept> kept_;
};

}  // namespace autorun
