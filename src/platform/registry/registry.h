#pragma once
// GetRegistryValue: reads one string value from the registry stand-in.
#include <string>
#include <string_view>

#include "platform/registry/registry_file.h"

namespace autorun {

// The path's root name (the text before its first "\") selects HKEY_CLASSES_ROOT,
// HKEY_CURRENT_USER, HKEY_USERS or HKEY_LOCAL_MACHINE when it equals one of them exactly, else
// HKEY_CURRENT_USER; every "root\" is removed from the path, ignoring case, to give the sub-key.
// A missing key or value, or an empty value, gives the empty text; a value that is not a
// string throws Error("Invalid data type for '<name>'").
std::string GetRegistryValue(const RegistryFile& registry, std::string_view registryPath,
                             std::string_view valueName, CodePage cp);

// The same on the registry file named by AUTORUN_REGISTRY.
std::string GetRegistryValue(std::string_view registryPath, std::string_view valueName, CodePage cp);

}  // namespace autorun
