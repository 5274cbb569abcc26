#pragma once
// Support for the tests of the launcher's main window: a disc directory written by the test
// (autorun.inf and an install.jar with the properties text and pictures), solid-colour JPEG
// pictures, the main window made in that directory, real pointer and key input through
// xdotool, and an answerer for the message boxes the window shows.
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/wired_launcher.h"
#include "config/config_loader.h"
#include "ui/fltk/main_window.h"
#include "ui/fltk/message_box.h"

namespace autorun::test {

using Keys = std::vector<std::pair<std::string, std::string>>;

// A complete configuration: 606 x 400 window, two catalogue actions, buttons 1 to 3 with
// text (button 2 opens the component page with both actions), 4 to 11 without.
Keys BaseKeys();
void SetKey(Keys& keys, const std::string& key, const std::string& value);  // replaces or appends
void RemoveKey(Keys& keys, const std::string& key);

// A baseline JPEG of one colour.
std::string SolidJpeg(int width, int height, unsigned char red, unsigned char green, unsigned char blue);

// A ZIP archive of stored entries.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries);

// A temporary disc directory, removed with the object.
class TestDisc {
public:
    TestDisc();
    ~TestDisc();
    TestDisc(const TestDisc&) = delete;
    TestDisc& operator=(const TestDisc&) = delete;

    const std::string& Path() const { return path_; }

    // autorun.inf naming the edition, and install.jar with the edition's section as the
    // properties entry of the language suffix, MainImage red "main.jpg" and SecondImage
    // green "second.jpg" (600 x 400 each) unless `pictures` says otherwise.
    void Write(const Keys& keys, const std::vector<std::pair<std::string, std::string>>& pictures = DefaultPictures(),
               const std::string& languageSuffix = "");
    void WriteFile(const std::string& name, const std::string& bytes) const;

    static std::vector<std::pair<std::string, std::string>> DefaultPictures();

private:
    std::string path_;
};

// Makes the launcher, window and controller wired, in the disc directory (its start-up sequence
// reads the current directory), drawn at `scale` (0: the display's).
std::unique_ptr<WiredLauncher> MakeLauncher(const TestDisc& disc, std::uint16_t language = 9, CodePage cp = 1252,
                                            double scale = 0);

struct Point {
    int x = 0;
    int y = 0;
};
Point OnScreen(Fl_Window& window, int x, int y);
void MovePointerTo(Fl_Window& window, int x, int y);
void ClickAt(Fl_Window& window, int x, int y);
void ClickWidget(Fl_Widget& widget);

// Shown message boxes, as the answerer saw them.
struct SeenBox {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::Plain;
    int width = 0;
    int height = 0;
};

// While it lives, every message box that appears is recorded and closed by a click on its OK
// button. A box still open after 30 seconds is closed and reported as a failure.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer();
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    const std::vector<SeenBox>& Seen() const { return seen_; }

private:
    static void Poll(void* self);
    static void Guard(void* self);

    std::vector<SeenBox> seen_;
    unsigned long answering_ = 0;  // the X window of the box being closed
};

bool IsMapped(Fl_Window& window);

}  // namespace autorun::test
