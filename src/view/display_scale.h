#pragma once
// How much larger than its configured pixels the launcher draws on a dense screen. One factor
// holds for a run (on Windows, until the window moves to a monitor of another density): the
// configuration's positions, sizes and font heights are multiplied by it, and text is drawn
// at the multiplied size rather than stretched. Below 1.25 nothing is scaled, so that a
// window at 96 dpi keeps exactly the pixels the configuration names.
#include <string>
#include <string_view>

namespace autorun {

inline constexpr double kUnscaled = 1.0;
inline constexpr double kSmallestScale = 1.25;
inline constexpr double kLargestScale = 4.0;  // 384 dpi; a larger value is a mistake, not a screen
inline constexpr double kStandardDpi = 96.0;

// A desktop's scale (dpi / 96, or a scale it names) rounded to the nearest quarter: 1 below
// 1.25 (and for zero, negative or not-a-number values), at most kLargestScale.
double RoundedScaleFactor(double raw);

// The factor of a screen of `dpi` dots per inch.
inline double ScaleFactorFromDpi(double dpi) { return RoundedScaleFactor(dpi / kStandardDpi); }

// A configured length or position in screen pixels: rounded to the nearest pixel, halves away
// from zero, so that a negative position mirrors a positive one; held at the ends of int.
int ScaledLength(int pixels, double factor);

// Whether a picture drawn for twice the density (`NAME@2x.EXT`) serves better than the
// configured picture scaled up.
constexpr bool PrefersDoubleSizePicture(double factor) { return factor >= 1.5; }

// The name of a picture's double-size companion: "image/splash.jpg" gives
// "image/splash@2x.jpg"; a name without an extension gets "@2x" at its end.
std::string DoubleSizePictureName(std::string_view name);

}  // namespace autorun
