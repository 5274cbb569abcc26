// Waiting for a started program on a real X server: the window repaints during the wait, and
// clicks, keys and the window manager's close made meanwhile are handled after it, in order.
// GoogleTest before Xlib, whose macros (None, Bool, ...) would break it.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "pixels.h"
#include "platform/process/process_launch.h"
#include "ui/fltk/x11/process_wait.h"

namespace autorun {
namespace {

using test::Rgb;

// A window that paints itself in one colour, counts the paints made during the wait and
// writes down every click, key and close request it handles.
class WaitingWindow : public Fl_Window {
public:
    WaitingWindow() : Fl_Window(40, 60, 240, 120, "Waiting") {
        buttonA.callback(OnButton, this);
        buttonB.callback(OnButton, this);
        callback(OnClose, this);
        end();
    }

    Fl_Button buttonA{20, 70, 90, 30, "A"};
    Fl_Button buttonB{130, 70, 90, 30, "B"};
    Fl_Color colour = fl_rgb_color(30, 160, 60);
    bool waiting = false;
    std::atomic<int> drawsDuringWait{0};
    std::vector<std::string> events;

    void draw() override {
        fl_color(colour);
        fl_rectf(0, 0, w(), h());
        draw_children();
        if (waiting) ++drawsDuringWait;
    }

    int handle(int event) override {
        if (event == FL_KEYBOARD) {
            Record(std::string("key ") + Fl::event_text());
            return 1;
        }
        return Fl_Window::handle(event);
    }

private:
    void Record(const std::string& event) { events.push_back(waiting ? event + " during the wait" : event); }
    static void OnButton(Fl_Widget* button, void* self) { static_cast<WaitingWindow*>(self)->Record(button->label()); }
    static void OnClose(Fl_Widget*, void* self) { static_cast<WaitingWindow*>(self)->Record("close"); }
};

// The test's thread sits in the wait; a helper thread acts on the X server through a
// connection of its own.
class OtherClient {
public:
    OtherClient() : display_(XOpenDisplay(nullptr)) {}
    ~OtherClient() {
        if (display_) XCloseDisplay(display_);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    bool Connected() const { return display_ != nullptr; }

    Rgb PixelAt(Window window, int x, int y) {
        XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return Rgb{-1, -1, -1};
        const unsigned long p = XGetPixel(image, 0, 0);  // TrueColor, 24 bits
        XDestroyImage(image);
        return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

    // Paints over the window behind its owner's back.
    void Blacken(Window window) {
        GC gc = XCreateGC(display_, window, 0, nullptr);
        XSetForeground(display_, gc, BlackPixel(display_, DefaultScreen(display_)));
        XFillRectangle(display_, window, gc, 0, 0, 1000, 1000);
        XFreeGC(display_, gc);
        XSync(display_, False);
    }

    // Makes the server send the window's owner an Expose for the whole window.
    void ExposeWhole(Window window) {
        XClearArea(display_, window, 0, 0, 0, 0, True);
        XSync(display_, False);
    }

    // What a window manager sends when the user closes a window.
    void SendClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XSync(display_, False);
    }

private:
    Display* display_;
};

bool WaitUntil(const std::function<bool()>& condition) {
    for (int round = 0; round < 500; ++round) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

struct Point {
    int x = 0;
    int y = 0;
};

Point CentreOnScreen(Fl_Widget& widget) {
    Window child = 0;
    Point root;
    XTranslateCoordinates(fl_display, fl_xid(widget.window()), RootWindow(fl_display, fl_screen),
                          widget.x() + widget.w() / 2, widget.y() + widget.h() / 2, &root.x, &root.y, &child);
    return root;
}

class ProcessWait : public ::testing::Test {
protected:
    ProcessWait() {
        char pattern[] = "/tmp/autorun-wait-XXXXXX";
        directory_ = mkdtemp(pattern);
        go_ = directory_ + "/go";
        waiter_ = directory_ + "/waiter";
        FILE* script = std::fopen(waiter_.c_str(), "w");
        std::fprintf(script, "#!/bin/sh\nn=0\nwhile [ ! -e '%s' ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n",
                     go_.c_str());
        std::fclose(script);
        chmod(waiter_.c_str(), 0755);
    }
    ~ProcessWait() override {
        std::remove(go_.c_str());
        std::remove(waiter_.c_str());
        std::remove(directory_.c_str());
    }

    // A program that runs until Release() is called (at most ten seconds).
    ChildProcess StartWaiter() {
        StartResult result = StartProcess(waiter_, LaunchMode::Normal, 1252);
        EXPECT_TRUE(result.started) << SysErrorMessage(result.error);
        return result.child;
    }
    void Release() const {
        FILE* go = std::fopen(go_.c_str(), "w");
        if (go) std::fclose(go);
    }

private:
    std::string directory_;
    std::string go_;
    std::string waiter_;
};

TEST_F(ProcessWait, PendingRedrawsAndExposedPartsArePaintedDuringTheWait) {
    WaitingWindow window;
    test::ShowAndDraw(window);
    const Window xid = fl_xid(&window);
    const Rgb red{200, 30, 30};
    window.colour = fl_rgb_color(200, 30, 30);
    window.redraw();  // pending when the wait begins

    Rgb blackened;
    bool firstPaint = false;
    bool exposeRepainted = false;
    ChildProcess child = StartWaiter();
    window.waiting = true;
    std::thread helper([&] {
        OtherClient client;
        // The paint counts once drawn, and shows once the drawing has reached the server.
        const auto paintedSince = [&](int draws) {
            return WaitUntil([&] { return window.drawsDuringWait > draws && client.PixelAt(xid, 5, 5) == red; });
        };
        if (client.Connected() && (firstPaint = paintedSince(0))) {
            client.Blacken(xid);
            blackened = client.PixelAt(xid, 5, 5);
            const int before = window.drawsDuringWait;
            client.ExposeWhole(xid);
            exposeRepainted = paintedSince(before);
        }
        Release();
    });
    WaitForProcess(child);
    window.waiting = false;
    helper.join();

    EXPECT_EQ(child.id, -1) << "the child is reaped";
    EXPECT_TRUE(firstPaint) << "the pending redraw is done during the wait";
    EXPECT_EQ(blackened, (Rgb{0, 0, 0}));
    EXPECT_TRUE(exposeRepainted) << "an exposed window is repainted during the wait";
}

TEST_F(ProcessWait, InputMadeDuringTheWaitIsHandledAfterItInOrder) {
    WaitingWindow window;
    test::ShowAndDraw(window);
    const Window xid = fl_xid(&window);
    const Point a = CentreOnScreen(window.buttonA);
    const Point b = CentreOnScreen(window.buttonB);

    bool injected = false;
    ChildProcess child = StartWaiter();
    window.waiting = true;
    std::thread helper([&] {
        OtherClient client;
        const std::string clicks = "xdotool mousemove " + std::to_string(a.x) + " " + std::to_string(a.y) +
                                   " click 1 mousemove " + std::to_string(b.x) + " " + std::to_string(b.y) + " click 1";
        if (client.Connected() && std::system(clicks.c_str()) == 0) {
            client.SendClose(xid);
            // Keys go to the window under the pointer (no window manager sets the focus).
            injected = std::system("xdotool key a") == 0;
        }
        Release();
    });
    WaitForProcess(child);
    window.waiting = false;
    helper.join();
    ASSERT_TRUE(injected);
    EXPECT_TRUE(window.events.empty()) << window.events.front();

    for (int round = 0; round < 500 && window.events.size() < 4; ++round) Fl::wait(0.01);
    EXPECT_EQ(window.events, (std::vector<std::string>{"A", "B", "close", "key a"}));
}

TEST_F(ProcessWait, ReturnsAtOnceForAProgramThatHasEnded) {
    WaitingWindow window;
    test::ShowAndDraw(window);
    ChildProcess child = StartWaiter();
    Release();
    WaitForProcess(child);
    EXPECT_EQ(child.id, -1);
    WaitForProcess(child);  // nothing left to wait for
    ChildProcess none;
    WaitForProcess(none);
}

}  // namespace
}  // namespace autorun
