// The registry on POSIX: the registry file named by AUTORUN_REGISTRY.
#include "platform/registry/registry.h"

#include <optional>

#include "platform/registry/registry_file.h"

namespace autorun {

std::string GetRegistryValue(const RegistryFile& registry, std::string_view registryPath, std::string_view valueName,
                             CodePage cp) {
    const RegistryLocation location = LocateRegistryKey(registryPath, cp);
    // A missing key and a missing value both end in empty text, so callers cannot tell them apart.
    // Only a value that exists, has data and is not a string type throws, from RegistryValueText.
    if (!registry.HasKey(location.root, location.subKey)) return std::string();
    const auto value = registry.Find(location.root, location.subKey, valueName);
    if (!value) return std::string();
    return RegistryValueText(value->type, value->data, valueName);
}

// Reads and parses the file anew on each call; RegistryReader avoids that for repeated reads.
std::string GetRegistryValue(std::string_view registryPath, std::string_view valueName, CodePage cp) {
    return GetRegistryValue(RegistryFile::FromEnvironment(cp), registryPath, valueName, cp);
}

struct RegistryReader::Kept {
    std::optional<RegistryFile> file;  // parsed at the first read
};

RegistryReader::RegistryReader(CodePage cp) : cp_(cp), kept_(std::make_unique<Kept>()) {}
// Defined here, after Kept, because unique_ptr needs the complete type to delete it.
RegistryReader::~RegistryReader() = default;

std::string RegistryReader::Value(std::string_view registryPath, std::string_view valueName) {
    // A file that cannot be read is kept too, as an empty registry, so this reader does not try
    // again.
    if (!kept_->file) kept_->file = RegistryFile::FromEnvironment(cp_);
    return GetRegistryValue(*kept_->file, registryPath, valueName, cp_);
}

}  // namespace autorun
