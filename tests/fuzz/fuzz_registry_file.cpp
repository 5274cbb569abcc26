// Registry export files of any content: parsing never crashes, and every lookup answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry/registry_file.h"

namespace {

constexpr std::string_view kRoots[] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS", "HKEY_CURRENT_CONFIG",
};

void Check(bool condition) {
    if (!condition) std::abort();
}

// A few fixed lookups and one whose key and value name come from the input itself.
void LookUp(const autorun::RegistryFile& registry, std::string_view input) {
    const std::string_view subKey = input.substr(0, input.size() / 2).substr(0, 64);
    const std::string_view valueName = input.substr(input.size() / 2).substr(0, 16);
    for (std::string_view root : kRoots) {
        Check(registry.HasKey(root, ""));
        for (std::string_view key : {std::string_view("SOFTWARE\\A"), std::string_view("a"), subKey}) {
            for (std::string_view name :
                 {std::string_view(""), std::string_view("@"), std::string_view("N"), valueName}) {
                if (registry.Find(root, key, name)) Check(registry.HasKey(root, key));
            }
        }
    }
    Check(!registry.HasKey("HKLM", ""));
}

void ParseAndLookUp(std::string_view bytes, std::string_view input) {
    for (autorun::CodePage cp : {1252u, 932u}) LookUp(autorun::RegistryFile::Parse(bytes, cp), input);
}

// The header as a UTF-16LE file with byte-order mark begins.
std::string Utf16Header() {
    std::string bytes = "\xFF\xFE";
    for (char c : std::string_view("Windows Registry Editor Version 5.00\r\n")) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ParseAndLookUp(input, input);
    // The same text behind each header, so that mutations need not find one first.
    ParseAndLookUp("Windows Registry Editor Version 5.00\r\n" + std::string(input), input);
    ParseAndLookUp("REGEDIT4\n" + std::string(input), input);
    ParseAndLookUp(Utf16Header() + std::string(input), input);
    return 0;
}
