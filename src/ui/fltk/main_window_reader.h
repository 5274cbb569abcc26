#pragma once
// What a screen reader learns of the launcher's windows: the page in front of the main
// window and the dialog open over it, described by the toolkit-free reader view from the same
// controls the face draws, and a reader's presses, which take the keyboard's way.
#include <vector>

#include "ui/fltk/reader_bus.h"

namespace autorun {

class TInstallWindows;
class TDialogForm;

class LauncherReaderSource : public ReaderBusSource {
public:
    explicit LauncherReaderSource(TInstallWindows& window) : window_(window) {}

    // The main window first, then the dialog open over it, if any.
    std::vector<ReaderWindow> ReaderWindows() const override;

    // A button of the page in front is pressed as by Enter, a row ticked as by the space bar,
    // a dialog's button as by the space bar on it; nothing acts behind an open dialog, nor when
    // no node that may act stands at that place any more (the plugin refuses a press on an
    // object of a tree it has since replaced).
    void ReaderPress(int window, const std::vector<int>& path) override;

private:
    WindowScreen MainScreen() const;
    TDialogForm* OpenDialog() const;

    TInstallWindows& window_;
};

}  // namespace autorun
