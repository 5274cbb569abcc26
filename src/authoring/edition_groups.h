#pragma once
// `check --all-editions` on a text of many sections: sections whose text is the same in every
// properties entry (and that are missing from the same entries) give the same findings, so
// each such group is checked once, under the name of its first section, and the others are
// only named. A text of 400,000 empty sections is checked as one. Of a text of many different
// sections, those of the first kMostCheckedGroups groups are checked, the others only counted.
#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "config/properties_text.h"

namespace autorun {

// The properties entries a medium may hold: five languages, two systems.
inline constexpr std::size_t kEntrySlots = 10;

struct EditionGroup {
    std::string first;               // the section checked
    std::vector<std::string> named;  // the first few of the others, for the note
    std::size_t others = 0;          // how many others there are
};

class EditionGroups {
public:
    // Section `name` of the entry in `slot` (below kEntrySlots) has the entries of `section`.
    void Add(std::size_t slot, const std::string& name, const IniSection& section);
    // Once every entry is added: forms the groups, in the order of their first sections.
    void Form();

    // True when the section is the first of a group within the limit (or was never added).
    bool IsChecked(const std::string& name) const { return unchecked_.count(name) == 0; }
    // The groups of more than one section, within the limit.
    std::vector<EditionGroup> Shared() const;
    // The sections of the groups beyond the limit: `first` and `named` name a few of them.
    const EditionGroup& LeftOut() const { return leftOut_; }

    static constexpr std::size_t kNamedOthers = 5;
    static constexpr std::size_t kMostCheckedGroups = 10000;  // about 2 s of checking

private:
    std::unordered_map<std::string, int> bodies_;  // a section's entries as one text -> its number
    std::unordered_map<std::string, std::array<int, kEntrySlots>> bodyByName_;  // -1: missing there
    std::vector<std::string> order_;  // the names in order of first appearance
    std::vector<EditionGroup> groups_;
    EditionGroup leftOut_;
    std::unordered_set<std::string> unchecked_;  // the names that are not the first of a group within the limit
};

}  // namespace autorun
