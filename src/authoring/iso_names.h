#pragma once
// The names a file carries in the three directory trees of an image. Rock Ridge keeps the
// file system's name as it is; ISO 9660 and Joliet have rules of their own.
#include <string>
#include <string_view>
#include <vector>

namespace autorun {

constexpr std::size_t kJolietNameMax = 64;  // UCS-2 characters

// The ISO 9660 identifiers (level 2 and 3 rules) of the entries of one folder, in the order
// given: upper-case letters, digits and "_" (every other character becomes "_"), at most 31
// characters for a folder, and for a file at most 30 around one ".", with ";1" after it. Names
// that would come out equal are made distinct by a number at the end of the first part.
struct IsoNameSource {
    std::string name;  // the file system's name
    bool folder = false;
};
std::vector<std::string> IsoIdentifiers(const std::vector<IsoNameSource>& entries);

// What keeps a file system name (UTF-8) out of a Joliet tree, as the end of a sentence
// ("is longer than ..."), or the empty text when Joliet holds it.
std::string JolietNameProblem(std::string_view name);

// The name in UCS-2, big-endian, as Joliet stores it. Throws Error naming `path` and the
// problem when JolietNameProblem finds one: a name is never cut short.
std::string JolietIdentifier(std::string_view name, const std::string& path);

}  // namespace autorun
