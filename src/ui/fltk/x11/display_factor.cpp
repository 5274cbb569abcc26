/*
 * Takes the desktop's scale from the environment or the root window and keeps it for the run.
 */
#include "ui/fltk/x11/display_factor.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "ui/fltk/x11/x_window.h"
#include "view/desktop_scale.h"

namespace autorun {

double DisplayScaleFactor() {
    static const double factor = [] {
        const char* gdkScale = std::getenv("GDK_SCALE");
        // The property is passed as a callback, read only if DesktopScaleFactor calls it.
        return DesktopScaleFactor(gdkScale ? std::optional<std::string_view>(gdkScale) : std::nullopt,
                                  [] { return ReadRootTextProperty("RESOURCE_MANAGER"); });
    }();
    return factor;
}

}  // namespace autorun
