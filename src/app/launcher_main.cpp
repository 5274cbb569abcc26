// autorun-launcher: the first window a user sees on an installation medium. Started in the
// medium's root directory; reads no command line.
#include <FL/Fl.H>

#include "app/wired_launcher.h"
#include "platform/start_directory.h"
#include "platform/text/codepage.h"
#include "platform/trace.h"
#include "ui/fltk/face_guard.h"
#include "ui/fltk/main_window_reader.h"
#include "ui/fltk/x11/display_connection.h"
#include "ui/fltk/x11/single_instance.h"

int main() {
    using namespace autorun;
    OpenDisplayWithoutComposing();
    // A launcher that already runs keeps the screen to itself; this one ends unseen.
    if (FindTopLevelWindow(kMainWindowClass) != 0) return 0;
    // Before anything reads the current directory: a folder name the code page cannot spell.
    const SpellableStartDirectory startDirectory(AnsiCodePage());
    Fl::visual(FL_RGB);
    {
        // Wiring the launcher runs its start-up sequence: configuration, model, pictures.
        WiredLauncher launcher;
        launcher.Window().ShowPlaced();
        // Screen readers: after the first paint, and only where the desktop has a bus for them.
        LauncherReaderSource readerSource(launcher.Window());
        const LaterReaderBus readerBus(readerSource, "autorun-launcher");
        // Widgets catch their own errors; one that escapes FLTK's dispatch all the same (a
        // failed allocation inside the toolkit) is reported, and the loop goes on.
        for (;;) {
            try {
                Fl::run();
                break;
            } catch (...) {
                ReportLater(std::current_exception());
            }
        }
    }
    Trace::Event("exit");
    return 0;
}
