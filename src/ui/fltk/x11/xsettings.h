#pragma once
// Double clicks as the desktop times them: its settings as an XSETTINGS daemon publishes them
// (the _XSETTINGS_SETTINGS property of the selection owner of _XSETTINGS_S<screen>), and a
// watch over the launcher's left presses.
#include <cstdint>
#include <optional>
#include <string_view>

#include "view/double_click.h"

namespace autorun {

// The integer setting `name` in an _XSETTINGS_SETTINGS property; nothing when the setting is
// missing, is no integer, or the data is cut short.
std::optional<std::int32_t> XSettingsInteger(std::string_view settings, std::string_view name);

// The double-click rule: Net/DoubleClickTime where a settings daemon runs, else the defaults.
// Read once.
const DoubleClickRule& DesktopDoubleClickRule();

// From the first call on, every left press the launcher gets is timed against the one before,
// in whatever window: a process-wide record, as the desktop keeps one.
void WatchLeftPresses();

// Whether the left press being handled is the second press of a double click.
bool LeftPressIsDoubleClick();

}  // namespace autorun
