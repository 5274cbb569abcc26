#pragma once
// The scale the desktop asks of X11 programs: GDK_SCALE, else the X resource Xft.dpi on the
// root window (view/desktop_scale.h decides). Read once, at the first call: one factor holds
// for the whole run.
namespace autorun {

double DisplayScaleFactor();

}  // namespace autorun
