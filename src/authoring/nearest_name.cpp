/*
 * Measures how many edits separate two names and picks the candidate with the fewest, offering it
 * only when it is near enough.
 */
#include "authoring/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace autorun {

std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // Only one row of the table is kept: row[j] still belongs to the previous letter of a,
            // row[j - 1] already to this one, and diagonal saves the value overwritten there.
            const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

NearestName FindNearestName(const std::string& name, const std::vector<std::string>& candidates) {
    NearestName best;
    for (const std::string& candidate : candidates) {
        const std::size_t distance = EditDistance(name, candidate);
        // Strictly less, so the first of equals stays.
        if (distance < best.distance) best = {candidate, distance};
    }
    return best;
}

std::string SuggestName(const std::string& name, const std::vector<std::string>& candidates) {
    const NearestName nearest = FindNearestName(name, candidates);
    // A 5-letter name allows 2 edits, a 16-letter one 4.
    if (nearest.name.empty() || nearest.distance > std::max<std::size_t>(2, name.size() / 4)) return "";
    return nearest.name;
}

}  // namespace autorun
