/*
 * Turns a registry path into a root and sub-key, and raw value data into text, without reading a
 * registry itself.
 */
#include "platform/registry/registry.h"

#include <array>

#include "platform/error.h"
#include "platform/text/text_ops.h"

namespace autorun {

namespace {

// The result views a string literal, so it stays valid after the caller's path is gone.
std::string_view RootKeyOf(std::string_view rootName) {
    static constexpr std::array<std::string_view, 4> kRoots = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_USERS",
                                                               "HKEY_LOCAL_MACHINE"};
    for (std::string_view root : kRoots) {
        if (rootName == root) return root;
    }
    return "HKEY_CURRENT_USER";
}

}  // namespace

RegistryLocation LocateRegistryKey(std::string_view registryPath, CodePage cp) {
    const std::size_t slash = registryPath.find('\\');
    const std::string_view rootName =
        slash == std::string_view::npos ? std::string_view() : registryPath.substr(0, slash);
    // `HKEY_USERS\A\B` gives the root HKEY_USERS and the sub-key `A\B`; `Software\X` falls back to
    // HKEY_CURRENT_USER with the sub-key `X`.
    std::string subKey = StringReplace(registryPath, std::string(rootName) + "\\", "", cp);
    if (!subKey.empty() && subKey.front() == '\\') subKey.erase(0, 1);
    return RegistryLocation{RootKeyOf(rootName), std::move(subKey)};
}

std::string RegistryValueText(std::uint32_t type, std::string_view data, std::string_view valueName) {
    // Tested before the type, so an empty value of a non-string type gives empty text instead of
    // throwing.
    if (data.empty()) return std::string();
    if (type != 1 && type != 2) throw Error("Invalid data type for '" + std::string(valueName) + "'");
    // Data without a NUL is taken whole, since substr accepts npos as its length.
    return std::string(data.substr(0, data.find('\0')));
}

}  // namespace autorun
