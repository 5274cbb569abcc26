/*
 * Parses the preview's scale factor and refuses, with a message for each case, text that is no
 * number, a number out of range, and one between the quarter steps.
 */
#include "authoring/preview_scale.h"

#include <charconv>
#include <cmath>

#include "platform/error.h"
#include "view/display_scale.h"

namespace autorun {

double PreviewScaleFactor(const std::string& text) {
    double factor = 0;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, factor, std::chars_format::fixed);
    // Parsing must use up the whole text, so "2x" and "1e0" fail; from_chars also accepts "inf"
    // and "nan", hence isfinite.
    if (text.empty() || problem != std::errc() || stop != end || !std::isfinite(factor)) {
        throw Error("--scale '" + text + "' is not a factor: give a number such as 1.25, 1.5 or 2");
    }
    if (factor < kUnscaled || factor > kLargestScale) {
        throw Error("--scale " + text + " is outside 1 to 4, the factors the launcher draws at");
    }
    // Quarters are exact in binary, so no tolerance is needed: 1.25 gives 5, while 1.3 gives about
    // 5.2 and is refused.
    if (factor * 4 != std::floor(factor * 4)) {
        throw Error("--scale " + text +
                    " is no factor the launcher draws at: it rounds a screen's factor to a quarter (1, 1.25, 1.5, "
                    "1.75, 2, ... 4)");
    }
    return factor;
}

}  // namespace autorun
