#pragma once
// Reads one value of an INI file the way the system's profile functions do: section and key
// names ignore case, blanks around the value and one pair of enclosing quotes are dropped,
// and the value is cut to 2047 bytes. A missing file, section or key gives the default; a key
// present with an empty value gives the empty text.
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

namespace autorun {

constexpr std::size_t kProfileValueMax = 2047;

// How much of a file GetPrivateProfileString reads on POSIX. The file read so, autorun.inf,
// holds a few hundred bytes on real media (an [autorun] section and a [CONFIG] section); a
// value beyond the first MiB is not found, and a last line cut by the limit is left out.
constexpr std::size_t kProfileFileLimit = 1 << 20;

std::string ReadProfileString(std::string_view fileBytes, std::string_view section, std::string_view key,
                              std::string_view defaultValue, CodePage cp);

// The same for the first bytes of a longer file: its last line, which the cut may have
// shortened, is left out.
std::string ReadProfileStringOfPrefix(std::string_view prefixBytes, std::string_view section, std::string_view key,
                                      std::string_view defaultValue, CodePage cp);

// The same, reading the file at a file-system path (its first kProfileFileLimit bytes); on
// Windows through the system's GetPrivateProfileStringA (the code page is then the system's).
std::string GetPrivateProfileString(const std::string& fileSystemPath, std::string_view section, std::string_view key,
                                    std::string_view defaultValue, CodePage cp);

}  // namespace autorun
