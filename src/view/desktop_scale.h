#pragma once
// The scale a Linux desktop asks for, from what it publishes: GTK's GDK_SCALE (a whole number)
// and the X resource Xft.dpi (in the resource text the desktop keeps on the root window).
// Reading those belongs to the face; deciding from them is done here, without a toolkit.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace autorun {

// GDK_SCALE's value when it is a whole number from 1 up (blanks around it allowed); nothing
// for anything else (empty, 0, negative, fractional, trailing words).
std::optional<int> GdkScaleValue(std::string_view text);

// The dots per inch an X resource text (lines "name:<blanks>value", as xrdb keeps them)
// gives for Xft.dpi: the line naming "Xft.dpi" itself wins over one that reaches it through a
// wildcard ("*dpi", "*.dpi", "Xft*dpi"); among lines of one name the last counts. Lines whose
// value is no positive number are passed over, as are comments and other resources.
std::optional<double> XftDpiFromResources(std::string_view resources);

// The run's factor: GDK_SCALE when set to a valid value, else Xft.dpi / 96, else 1; rounded as
// RoundedScaleFactor does. `gdkScale` is the variable's value (nothing when unset);
// `readResources` gives the root window's resource text (empty when there is none) and is
// called only when GDK_SCALE does not decide, so that start-up asks the X server nothing more.
double DesktopScaleFactor(std::optional<std::string_view> gdkScale, const std::function<std::string()>& readResources);

}  // namespace autorun
