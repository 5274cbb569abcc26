// autorun-launcher: the first window a user sees on an installation medium. Started in the
// medium's root directory; reads no command line.
#include <FL/Fl.H>

#include "app/wired_launcher.h"
#include "platform/start_directory.h"
#include "platform/text/codepage.h"
#include "platform/trace.h"
#include "ui/fltk/x11/single_instance.h"

int main() {
    using namespace autorun;
    // A launcher that already runs keeps the screen to itself; this one ends unseen.
    if (FindTopLevelWindow(kMainWindowClass) != 0) return 0;
    // Before anything reads the current directory: a folder name the code page cannot spell.
    const SpellableStartDirectory startDirectory(AnsiCodePage());
    Fl::visual(FL_RGB);
    {
        // Wiring the launcher runs its start-up sequence: configuration, model, pictures.
        WiredLauncher launcher;
        launcher.Window().ShowPlaced();
        Fl::run();
    }
    Trace::Event("exit");
    return 0;
}
