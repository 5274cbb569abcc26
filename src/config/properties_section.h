#pragma once
// One section of a properties text read in place, as the launcher loads it: no copy of the
// lines or entries is kept, so that a text of millions of short lines costs the table's items
// and little more. The rules are PropertiesText's (properties_text.h): the same lines, the
// same section headers, the same trimming.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/text/codepage.h"

namespace autorun {

// The bytes of the last section whose name matches ignoring case (as PropertiesText::FindSection
// matches): from the end of its header line up to the next header line or the end; nullopt
// when there is none.
std::optional<std::string_view> LastSectionBody(std::string_view bytes, std::string_view name, CodePage cp);

// Calls `visit` with each entry of a section's bytes, in order: the key (empty for a line
// without "=") and the value, trimmed. Empty lines and comments (";") are no entries.
void ForEachEntry(std::string_view body,
                  const std::function<void(std::string_view key, std::string_view value)>& visit);

}  // namespace autorun
