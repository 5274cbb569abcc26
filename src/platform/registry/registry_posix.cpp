// The registry on POSIX: the registry file named by AUTORUN_REGISTRY.
#include "platform/registry/registry.h"

#include <optional>

#include "platform/registry/registry_file.h"

namespace autorun {

std::string GetRegistryValue(const RegistryFile& registry, std::string_view registryPath,
                             std::string_view valueName, CodePage cp) {
    const RegistryLocation location = LocateRegistryKey(registryPath, cp);
    if (!registry.HasKey(location.root, location.subKey)) return std::string();
    const auto value = registry.Find(location.root, location.subKey, valueName);
    if (!value) return std::string();
    return RegistryValueText(value->type, value->data, valueName);
}

namespace {

// The registry file of the open RegistryReadScopes (the launcher has one thread).
struct ScopedRegistry {
    int depth = 0;
    std::optional<RegistryFile> file;
};
ScopedRegistry scoped;

}  // namespace

RegistryReadScope::RegistryReadScope() { ++scoped.depth; }

RegistryReadScope::~RegistryReadScope() {
    if (--scoped.depth == 0) scoped.file.reset();
}

std::string GetRegistryValue(std::string_view registryPath, std::string_view valueName, CodePage cp) {
    if (scoped.depth == 0) return GetRegistryValue(RegistryFile::FromEnvironment(cp), registryPath, valueName, cp);
    if (!scoped.file) scoped.file = RegistryFile::FromEnvironment(cp);
    return GetRegistryValue(*scoped.file, registryPath, valueName, cp);
}

}  // namespace autorun
