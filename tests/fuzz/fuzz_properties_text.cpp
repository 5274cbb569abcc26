// Parses arbitrary bytes as a properties text and reads every section's values.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/properties_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto text = autorun::PropertiesText::Parse(bytes);
    for (autorun::CodePage cp : {1252u, 932u, 65001u}) {
        for (const auto& section : text.Sections()) {
            const auto* found = text.FindSection(section.name, cp);
            if (found == nullptr) __builtin_trap();  // every section can be found by its own name
            const autorun::SectionValues values(*found, cp);
            for (const auto& entry : found->entries) (void)values.Value(entry.key);
        }
    }
    return 0;
}
