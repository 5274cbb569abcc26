#pragma once
// The registry stand-in: a file in the registry editor's export format
// ("Windows Registry Editor Version 5.00" or "REGEDIT4"), named by AUTORUN_REGISTRY.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

namespace autorun {

// How much of the file named by AUTORUN_REGISTRY is read. The launcher needs one key (the Java
// location); an export of that key is well under a kilobyte, and 4 MiB still holds whole
// branches of a registry. Parsing costs about seven bytes of memory per byte of file.
constexpr std::size_t kRegistryFileLimit = 4 << 20;

// Value types as the registry numbers them.
enum class RegistryType : std::uint32_t {
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    Dword = 4,
    MultiString = 7,
    Qword = 11,
};

struct RegistryValue {
    std::uint32_t type = 0;  // a RegistryType, or any number from "hex(N):"
    std::string data;        // the raw data as the registry stores it; for String and
                             // ExpandString: the text in the ANSI code page with its NUL
};

class RegistryFile {
public:
    // Parses an export; a file whose first line is not the header "Windows Registry Editor
    // Version 5.00" or "REGEDIT4" reads as an empty registry. UTF-16LE files (with byte-order
    // mark, as version 5.00 writes them) and UTF-8 files with a byte-order mark are converted
    // to the ANSI code page `cp` (one that IsSupportedCodePage accepts); other files are taken
    // as ANSI bytes. Broken lines are skipped; no file content makes it throw.
    static RegistryFile Parse(std::string_view fileBytes, CodePage cp);

    // Reads AUTORUN_REGISTRY; without the variable, or when the file cannot be read, the
    // registry is empty (every key missing). Only the first kRegistryFileLimit bytes are read;
    // a last line cut by the limit is left out.
    static RegistryFile FromEnvironment(CodePage cp);

    // Root: "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    // "HKEY_CURRENT_CONFIG" (any case); the roots always exist, other names never. subKey:
    // below the root, "\" separated, no leading "\"; empty for the root itself. Key and value
    // names match ignoring case (the code page's upper-casing); "" or "@" name the default value.
    bool HasKey(std::string_view root, std::string_view subKey) const;
    std::optional<RegistryValue> Find(std::string_view root, std::string_view subKey, std::string_view valueName) const;

private:
    static RegistryFile ParseText(std::u16string_view text, CodePage cp);

    // The map key of a key: canonical root, "\", upper-cased sub-key; nothing for an
    // unknown root.
    std::optional<std::string> KeyPath(std::string_view root, std::string_view subKey) const;

    // Upper-cased "ROOT\SUB\KEY" -> upper-cased value name -> value.
    std::map<std::string, std::map<std::string, RegistryValue>> keys_;
    CodePage cp_ = 1252;
};

// GetRegistryValue (registry.h) on a given registry file.
std::string GetRegistryValue(const RegistryFile& registry, std::string_view registryPath, std::string_view valueName,
                             CodePage cp);

}  // namespace autorun
