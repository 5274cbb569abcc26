// autorun-launcher: the first window a user sees on an installation medium. Started in the
// medium's root directory; reads no command line.
#include <FL/Fl.H>

#include "platform/start_directory.h"
#include "platform/text/codepage.h"
#include "platform/trace.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/x11/single_instance.h"

int main() {
    using namespace autorun;
    // A launcher that already runs keeps the screen to itself; this one ends unseen.
    if (FindTopLevelWindow(kMainWindowClass) != 0) return 0;
    // Before anything reads the current directory: a folder name the code page cannot spell.
    const SpellableStartDirectory startDirectory(AnsiCodePage());
    Fl::visual(FL_RGB);
    {
        // Creating the window runs its creation sequence: configuration, model, pictures.
        TInstallWindows window;
        window.ShowPlaced();
        Fl::run();
    }
    Trace::Event("exit");
    return 0;
}
