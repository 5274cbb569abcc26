#pragma once
// The few X requests the FLTK face makes itself, for what FLTK does not offer: reading window
// properties, the window manager's hints, the geometry as the X server has it, and waiting
// for the server. Every X call of the face outside x11/ goes through here.
#include <optional>
#include <string>
#include <vector>

class Fl_Window;

namespace autorun {

// The 32-bit items of a property of a shown window (or of the root window when `window` is
// null), when it exists with that many items of the named type ("CARDINAL", "WINDOW").
std::optional<std::vector<long>> ReadWindowProperty(Fl_Window* window, const char* name, const char* type,
                                                    unsigned long count);

// The text of a STRING property of the root window (its first megabyte); empty when it is
// missing or of another type.
std::string ReadRootTextProperty(const char* name);

// Whether a window manager announces itself on the root window (_NET_SUPPORTING_WM_CHECK).
bool WindowManagerRunning();

// Whether the window is shown and mapped on the screen.
bool WindowViewable(Fl_Window& window);

// _MOTIF_WM_HINTS of a shown window: moving and closing only; a border, a caption and its
// window menu, nothing to minimise, maximise or resize with.
void AllowMoveAndCloseOnly(Fl_Window& window);

// The client area of a shown window in root-window coordinates, as the X server has it.
struct ServerRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
ServerRect ClientRectOnServer(Fl_Window& window);

// Sends what is queued and waits until the X server has carried it out; or only sends it.
void SyncWithServer();
void FlushToServer();

}  // namespace autorun
