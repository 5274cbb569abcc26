#pragma once
// What a face hands on: the user's events on the window's controls, and the errors its own
// window code raises. The controller implements it; a face knows only this interface.
#include <exception>

namespace autorun {

class LauncherEvents {
public:
    virtual ~LauncherEvents() = default;

    // Menu buttons are numbered 1 to 11.
    virtual void MenuButtonClick(int number) = 0;
    virtual void InstallClick() = 0;
    virtual void CancelClick() = 0;
    virtual void InstallChecksClickCheck() = 0;
    virtual void InstallChecksKeyUp() = 0;
    virtual void InstallChecksMouseMove(int x, int y) = 0;  // client coordinates of the list

    // Shows the error box for an error: its message with a full stop where it needs one.
    virtual void ReportError(const std::exception& error) = 0;
};

}  // namespace autorun
