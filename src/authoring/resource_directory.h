#pragma once
// The resource directory of a Windows program (its .rsrc section) as a list of resources, and
// back: three levels of tables (type, name, language) over data entries whose addresses are
// relative virtual addresses (RVAs) of the loaded program, so the section's bytes depend on the
// address it is loaded at.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace autorun {

// A type or a name: a number, or (named) a UTF-16 text.
struct ResourceKey {
    bool named = false;
    std::uint16_t id = 0;
    std::u16string name;
};

bool operator==(const ResourceKey& a, const ResourceKey& b);

struct Resource {
    ResourceKey type;
    ResourceKey name;
    std::uint16_t language = 0;
    std::uint32_t codePage = 0;
    std::string data;
};

// The standard resource types the launcher's program carries.
constexpr std::uint16_t kResourceIcon = 3;
constexpr std::uint16_t kResourceGroupIcon = 14;
constexpr std::uint16_t kResourceVersion = 16;

// Every resource of the section, in the order of its directory. `section` holds the section's
// bytes, loaded at `sectionRva`. Throws Error saying what it does not understand: tables or
// data outside the section, a tree other than type, name and language, a named language, one
// resource given twice, a table named more than once, more than 65,536 resources.
std::vector<Resource> ReadResourceDirectory(std::string_view section, std::uint32_t sectionRva);

// The section's bytes for these resources loaded at `sectionRva`: the tables (named entries
// first in their given order, then numbers ascending, as the loader's search expects), the
// names, the data entries, then each resource's data 8-byte aligned.
std::string WriteResourceDirectory(const std::vector<Resource>& resources, std::uint32_t sectionRva);

}  // namespace autorun
