#include "platform/registry/registry.h"

#include <array>

#include "platform/error.h"
#include "platform/text/text_ops.h"

namespace autorun {

namespace {

std::string_view RootKeyOf(std::string_view rootName) {
    static constexpr std::array<std::string_view, 4> kRoots = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                               "HKEY_USERS", "HKEY_LOCAL_MACHINE"};
    for (std::string_view root : kRoots) {
        if (rootName == root) return root;
    }
    return "HKEY_CURRENT_USER";
}

}  // namespace

std::string GetRegistryValue(const RegistryFile& registry, std::string_view registryPath,
                             std::string_view valueName, CodePage cp) {
    const std::size_t slash = registryPath.find('\\');
    const std::string_view rootName = slash == std::string_view::npos ? std::string_view() : registryPath.substr(0, slash);
    std::string subKey = StringReplace(registryPath, std::string(rootName) + "\\", "", cp);
    if (!subKey.empty() && subKey.front() == '\\') subKey.erase(0, 1);
    const std::string_view root = RootKeyOf(rootName);
    if (!registry.HasKey(root, subKey)) return std::string();
    const auto value = registry.Find(root, subKey, valueName);
    if (!value || value->data.empty()) return std::string();
    const auto type = static_cast<RegistryType>(value->type);
    if (type != RegistryType::String && type != RegistryType::ExpandString) {
        throw Error("Invalid data type for '" + std::string(valueName) + "'");
    }
    return value->data.substr(0, value->data.find('\0'));
}

std::string GetRegistryValue(std::string_view registryPath, std::string_view valueName, CodePage cp) {
    return GetRegistryValue(RegistryFile::FromEnvironment(cp), registryPath, valueName, cp);
}

}  // namespace autorun
