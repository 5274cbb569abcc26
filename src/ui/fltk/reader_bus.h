#pragma once
// The launcher on the desktop's accessibility bus: the plugin libautorun-atspi.so beside the
// program, loaded with dlopen when a session bus is there, publishes what the windows tell a
// reader (ReaderNode trees, see view/reader_view.h) and hands a reader's presses back. Its
// event loop turns inside FLTK's: its descriptors are watched through Fl::add_fd, its next
// timeout through Fl::add_timeout, and before each wait the trees are published anew (the
// plugin tells readers only what changed).
//
// Without a session bus, without the plugin or without its libraries nothing is loaded and
// the launcher goes on as it is; a plugin that fails to start is never called again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view/reader_view.h"

namespace autorun {

// A window as a reader sees it: its tree and where its client area stands on the screen.
struct ReaderWindow {
    ReaderNode tree;
    int screenX = 0;
    int screenY = 0;
    bool active = false;  // the window in front
};

// What the launcher publishes: its windows now, and a press on the node at `path` (child
// indexes from the root) of window `window`, run from the launcher's loop after the reader's
// call has been answered. The press must check again that the node may act.
class ReaderBusSource {
public:
    virtual ~ReaderBusSource() = default;
    virtual std::vector<ReaderWindow> ReaderWindows() const = 0;
    virtual void ReaderPress(int window, const std::vector<int>& path) = 0;
};

// True when the environment names a session or accessibility bus (and NO_AT_BRIDGE is not 1).
bool AccessibilityBusMayBeThere();

// The plugin's file: beside the running program.
std::string ReaderPluginPath();

class ReaderBus {
public:
    // Loads the plugin at `pluginPath` and connects it for `source`, named `name`; throws
    // std::runtime_error with the loader's message when it cannot be loaded or started.
    ReaderBus(const std::string& pluginPath, const std::string& name, ReaderBusSource& source);
    ~ReaderBus();
    ReaderBus(const ReaderBus&) = delete;
    ReaderBus& operator=(const ReaderBus&) = delete;

private:
    struct Plugin;
    std::unique_ptr<Plugin> plugin_;
};

// A quarter of a second after the first paint: when the bus may be there,
// loads the plugin for `source` and keeps it until this ends (before the source does).
// Writes the trace event "reader" with what came of it.
class LaterReaderBus {
public:
    LaterReaderBus(ReaderBusSource& source, std::string name);
    ~LaterReaderBus();
    LaterReaderBus(const LaterReaderBus&) = delete;
    LaterReaderBus& operator=(const LaterReaderBus&) = delete;

private:
    static void StartNow(void* self);

    ReaderBusSource& source_;
    std::string name_;
    std::unique_ptr<ReaderBus> bus_;
};

}  // namespace autorun
