#pragma once
// The nearest of a set of names to one mistyped: what "did you mean ...?" offers for
// autorun-disc's commands; check measures unread keys by the same distance.
#include <cstddef>
#include <string>
#include <vector>

namespace autorun {

// Single-character insertions, deletions and substitutions that turn a into b, ASCII letters
// compared ignoring case (so "Title" and "TITLE" are 0 apart).
std::size_t EditDistance(const std::string& a, const std::string& b);

struct NearestName {
    std::string name;                          // empty when there are no candidates
    std::size_t distance = std::string::npos;  // EditDistance to it
};

// The candidate with the fewest edits from name; the first of equally near ones.
NearestName FindNearestName(const std::string& name, const std::vector<std::string>& candidates);

// The candidate worth suggesting for a mistyped name, or empty: one close enough to be a typing
// slip (at most 2 edits, or a quarter of the name's length for longer names).
std::string SuggestName(const std::string& name, const std::vector<std::string>& candidates);

}  // namespace autorun
