/*
 * Groups sections by the text they have in each entry slot. Add gives every distinct text a number
 * and notes it per section and slot; Form then uses a section's whole row of numbers as its group
 * key. All Add calls must come before Form, which empties the tables Add fills, and IsChecked,
 * Shared and LeftOut have their answers only after it.
 */
#include "authoring/edition_groups.h"

#include <map>

namespace autorun {

namespace {

// The section's entries as one text: neither a NUL nor a line end stands inside a key or value.
std::string BodyText(const IniSection& section) {
    std::string text;
    for (const IniEntry& entry : section.entries) {
        text += entry.key;
        text += '\0';
        text += entry.value;
        text += '\n';
    }
    return text;
}

}  // namespace

void EditionGroups::Add(std::size_t slot, const std::string& name, const IniSection& section) {
    // The size is taken before the insertion, so new texts get 0, 1, 2 and so on; a text already
    // there keeps its number.
    const int body = bodies_.emplace(BodyText(section), static_cast<int>(bodies_.size())).first->second;
    auto [at, added] = bodyByName_.try_emplace(name);
    if (added) {
        // Zero is a real text number, so a slot without the section needs -1.
        at->second.fill(-1);
        order_.push_back(name);
    }
    at->second[slot] = body;
}

void EditionGroups::Form() {
    std::map<std::array<int, kEntrySlots>, std::size_t> groupOf;
    for (const std::string& name : order_) {
        auto [at, added] = groupOf.emplace(bodyByName_.at(name), groups_.size());
        if (added) groups_.push_back({name, {}, 0});
        const bool first = added;
        // Indexes from 10000 on share leftOut_, where even a group's first section is unchecked.
        EditionGroup& group = at->second < kMostCheckedGroups ? groups_[at->second] : leftOut_;
        if (&group == &leftOut_ || !first) {
            if (group.named.size() < kNamedOthers) group.named.push_back(name);
            ++group.others;
            unchecked_.insert(name);
        }
    }
    if (groups_.size() > kMostCheckedGroups) groups_.resize(kMostCheckedGroups);
    bodies_.clear();
    bodyByName_.clear();
    order_.clear();
}

std::vector<EditionGroup> EditionGroups::Shared() const {
    std::vector<EditionGroup> shared;
    for (const EditionGroup& group : groups_) {
        if (group.others > 0) shared.push_back(group);
    }
    return shared;
}

}  // namespace autorun
