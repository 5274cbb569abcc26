/*
 * Holds the arithmetic of scaling: a raw factor is first brought to a quarter step within limits,
 * and lengths are then multiplied by it.
 */
#include "view/display_scale.h"

#include <cmath>
#include <limits>

namespace autorun {

double RoundedScaleFactor(double raw) {
    if (!(raw > 0)) return kUnscaled;  // also not-a-number
    // Rounding comes before the lower limit, so 1.2 becomes 1.25 and is kept, while 1.1 becomes 1
    // and stays unscaled.
    const double quarters = std::round(raw * 4) / 4;
    if (quarters < kSmallestScale) return kUnscaled;
    return quarters > kLargestScale ? kLargestScale : quarters;
}

int ScaledLength(int pixels, double factor) {
    // A configured value near the ends of int stays there rather than wrapping round.
    const double scaled = std::round(static_cast<double>(pixels) * factor);
    // Converting a double outside int's range is undefined, so both ends are tested before the
    // cast.
    if (scaled >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (scaled <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
}

std::string DoubleSizePictureName(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    // A dot before the last slash belongs to a directory: "art.v2/splash" gives
    // "art.v2/splash@2x".
    const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    if (!hasExtension) return std::string(name) + "@2x";
    return std::string(name.substr(0, dot)) + "@2x" + std::string(name.substr(dot));
}

}  // namespace autorun
