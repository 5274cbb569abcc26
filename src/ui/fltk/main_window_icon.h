#pragma once
// The launcher's icon, drawn here: a silver disc with a blue label ring around its centre
// hole, at 32 x 32 and 16 x 16 pixels with an alpha channel (what X window managers take).
class Fl_Window;

namespace autorun {

void SetLauncherIcon(Fl_Window& window);

}  // namespace autorun
