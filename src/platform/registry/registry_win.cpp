// The registry on Windows. The key is opened for reading (KEY_READ): full access to a key
// below HKEY_LOCAL_MACHINE is refused to users without administrator rights, and an installed
// Java would then read as missing. The 32-bit view (KEY_WOW64_32KEY) is read: a 32-bit JDK
// registers itself there, and that is where a 32-bit launcher looks.
#include <windows.h>

#include <string>

#include "platform/registry/registry.h"

namespace autorun {

namespace {

HKEY RootHandle(std::string_view root) {
    if (root == "HKEY_CLASSES_ROOT") return HKEY_CLASSES_ROOT;
    if (root == "HKEY_USERS") return HKEY_USERS;
    if (root == "HKEY_LOCAL_MACHINE") return HKEY_LOCAL_MACHINE;
    return HKEY_CURRENT_USER;
}

// Closes the key on every way out.
class OpenKey {
public:
    OpenKey(HKEY root, const std::string& subKey) {
        if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key_) != ERROR_SUCCESS) key_ = nullptr;
    }
    ~OpenKey() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

std::string GetRegistryValue(std::string_view registryPath, std::string_view valueName, CodePage cp) {
    const RegistryLocation location = LocateRegistryKey(registryPath, cp);
    const OpenKey key(RootHandle(location.root), location.subKey);
    if (key.get() == nullptr) return std::string();
    const std::string name(valueName);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::string();
    std::string data(size, '\0');
    if (size != 0 && RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                                      &size) != ERROR_SUCCESS) {
        return std::string();
    }
    data.resize(size);
    return RegistryValueText(type, data, valueName);
}

// The system's registry is read where it lies: nothing to keep.
struct RegistryReader::Kept {};

RegistryReader::RegistryReader(CodePage cp) : cp_(cp) {}
RegistryReader::~RegistryReader() = default;

std::string RegistryReader::Value(std::string_view registryPath, std::string_view valueName) {
    return GetRegistryValue(registryPath, valueName, cp_);
}

}  // namespace autorun
