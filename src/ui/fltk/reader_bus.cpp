#include "ui/fltk/reader_bus.h"

#include <FL/Fl.H>
#include <dlfcn.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/trace.h"
#include "ui/fltk/x11/x_window.h"
#include "plugins/atspi/reader_plugin.h"

namespace autorun {

namespace {

constexpr char kPluginName[] = "libautorun-atspi.so";
constexpr int kFdRoom = 32;
// Loading the plugin and joining the bus take a tenth of a second of processor time: started at
// once after the first paint they held back the desktop's showing of the window (measured with
// bench_startup under a session bus: 30 to 40 ms later on a busy two-core machine); a quarter
// of a second later they did not, and a reader hears the window no later than a person sees it.
constexpr double kQuietAfterShowing = 0.25;

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool IsSocket(const std::string& path) {
    struct stat facts {};
    return stat(path.c_str(), &facts) == 0 && S_ISSOCK(facts.st_mode);
}

unsigned StatesOf(const ReaderNode& node, bool activeWindow) {
    unsigned states = 0;
    if (node.focusable) states |= AUTORUN_READER_FOCUSABLE;
    if (node.focused) states |= AUTORUN_READER_FOCUSED;
    if (node.selected) states |= AUTORUN_READER_SELECTED;
    if (node.checkable) states |= AUTORUN_READER_CHECKABLE;
    if (node.checked) states |= AUTORUN_READER_CHECKED;
    if (node.unavailable) states |= AUTORUN_READER_UNAVAILABLE;
    if (activeWindow) states |= AUTORUN_READER_ACTIVE;
    return states;
}

int RoleOf(ReaderRole role) {
    switch (role) {
        case ReaderRole::Window: return AUTORUN_READER_WINDOW;
        case ReaderRole::Dialog: return AUTORUN_READER_DIALOG;
        case ReaderRole::PushButton: return AUTORUN_READER_PUSH_BUTTON;
        case ReaderRole::List: return AUTORUN_READER_LIST;
        case ReaderRole::ListItem: return AUTORUN_READER_LIST_ITEM;
        case ReaderRole::StaticText: break;
    }
    return AUTORUN_READER_STATIC_TEXT;
}

template <typename Function>
Function Resolve(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) throw std::runtime_error(std::string("The accessibility plugin lacks ") + name);
    return reinterpret_cast<Function>(symbol);
}

void Wake(int, void*) {}
void WakeAfterTimeout(void*) {}

}  // namespace

bool AccessibilityBusMayBeThere() {
    const char* noBridge = std::getenv("NO_AT_BRIDGE");
    if (noBridge != nullptr && std::string(noBridge) == "1") return false;
    if (Set("AT_SPI_BUS_ADDRESS") || Set("DBUS_SESSION_BUS_ADDRESS")) return true;
    // Where systemd's user session keeps the session bus when no variable names it.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime != '\0' && IsSocket(std::string(runtime) + "/bus");
}

std::string ReaderPluginPath() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return kPluginName;
    std::string program(buffer, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1) + kPluginName;
}

// The loaded plugin, the trees last published (their strings live until the next publishing)
// and the place of each published node, for the presses.
struct ReaderBus::Plugin {
    void* handle = nullptr;
    AutorunReaderPublish publish = nullptr;
    AutorunReaderTurn turn = nullptr;
    ReaderBusSource* source = nullptr;
    std::vector<ReaderWindow> windows;
    std::vector<std::pair<int, std::vector<int>>> places;
    std::deque<std::pair<int, std::vector<int>>> presses;
    std::map<int, int> watched;  // descriptor: FLTK's FL_READ, FL_WRITE, FL_EXCEPT bits
    bool turning = false;

    ~Plugin() {
        Fl::remove_check(Check, this);
        Fl::remove_timeout(WakeAfterTimeout);
        Fl::remove_timeout(RunPresses, this);
        for (const auto& entry : watched) Fl::remove_fd(entry.first);
        // The plugin stays loaded: the bridge keeps threads and handlers of its own.
    }

    void Publish() {
        windows = source->ReaderWindows();
        std::vector<AutorunReaderNode> nodes;
        places.clear();
        for (int window = 0; window < static_cast<int>(windows.size()); ++window) {
            const ReaderWindow& shown = windows[static_cast<std::size_t>(window)];
            std::vector<int> path;
            Flatten(shown.tree, -1, window, shown.active, path, nodes);
            AutorunReaderNode& top = nodes[nodes.size() - CountBelow(shown.tree) - 1];
            top.x += shown.screenX;
            top.y += shown.screenY;
        }
        publish(nodes.data(), static_cast<int>(nodes.size()));
    }

    static std::size_t CountBelow(const ReaderNode& node) {
        std::size_t count = 0;
        for (const ReaderNode& child : node.children) count += 1 + CountBelow(child);
        return count;
    }

    void Flatten(const ReaderNode& node, int parent, int window, bool active, std::vector<int>& path,
                 std::vector<AutorunReaderNode>& nodes) {
        AutorunReaderNode out{};
        out.role = RoleOf(node.role);
        out.parent = parent;
        out.states = StatesOf(node, parent < 0 && active);
        out.name = node.name.c_str();
        out.description = node.description.c_str();
        out.action = node.defaultAction.c_str();
        out.x = node.bounds.left;
        out.y = node.bounds.top;
        out.width = node.bounds.right - node.bounds.left;
        out.height = node.bounds.bottom - node.bounds.top;
        const int index = static_cast<int>(nodes.size());
        nodes.push_back(out);
        places.emplace_back(window, path);
        for (int child = 0; child < static_cast<int>(node.children.size()); ++child) {
            path.push_back(child);
            Flatten(node.children[static_cast<std::size_t>(child)], index, window, active, path, nodes);
            path.pop_back();
        }
    }

    // Watches the descriptors and the timeout the plugin's loop waits for.
    void Watch(const pollfd* fds, int count, int timeoutMs) {
        std::map<int, int> wanted;
        for (int at = 0; at < count; ++at) {
            int when = 0;
            if (fds[at].events & POLLIN) when |= FL_READ;
            if (fds[at].events & POLLOUT) when |= FL_WRITE;
            if (fds[at].events & POLLPRI) when |= FL_EXCEPT;
            if (when != 0) wanted[fds[at].fd] |= when;
        }
        for (const auto& [fd, when] : watched) {
            const auto kept = wanted.find(fd);
            if (kept == wanted.end() || kept->second != when) Fl::remove_fd(fd);
        }
        for (const auto& [fd, when] : wanted) {
            const auto had = watched.find(fd);
            if (had == watched.end() || had->second != when) Fl::add_fd(fd, when, Wake, this);
        }
        watched = std::move(wanted);
        Fl::remove_timeout(WakeAfterTimeout);
        if (timeoutMs >= 0) Fl::add_timeout(timeoutMs / 1000.0, WakeAfterTimeout);
    }

    // Before FLTK waits: the trees as they are now, then a turn of the plugin's loop.
    static void Check(void* data) {
        auto* self = static_cast<Plugin*>(data);
        if (self->turning) return;
        self->turning = true;
        try {
            self->Publish();
            pollfd fds[kFdRoom];
            int timeoutMs = -1;
            const int count = self->turn(fds, kFdRoom, &timeoutMs);
            self->Watch(fds, count, timeoutMs);
        } catch (...) {
            self->turning = false;
            throw;
        }
        self->turning = false;
    }

    // From the plugin's loop: the reader waits for the answer, so the press runs afterwards.
    static void Press(void* data, int node) {
        auto* self = static_cast<Plugin*>(data);
        if (node < 0 || node >= static_cast<int>(self->places.size())) return;
        self->presses.push_back(self->places[static_cast<std::size_t>(node)]);
        Fl::add_timeout(0.0, RunPresses, self);
    }

    static void RunPresses(void* data) {
        auto* self = static_cast<Plugin*>(data);
        while (!self->presses.empty()) {
            const auto press = self->presses.front();
            self->presses.pop_front();
            self->source->ReaderPress(press.first, press.second);
        }
    }
};

ReaderBus::ReaderBus(const std::string& pluginPath, const std::string& name, ReaderBusSource& source)
    : plugin_(std::make_unique<Plugin>()) {
    plugin_->source = &source;
    plugin_->handle = dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (plugin_->handle == nullptr) throw std::runtime_error(dlerror());
    const auto start = Resolve<AutorunReaderStart>(plugin_->handle, AUTORUN_READER_START);
    plugin_->publish = Resolve<AutorunReaderPublish>(plugin_->handle, AUTORUN_READER_PUBLISH);
    plugin_->turn = Resolve<AutorunReaderTurn>(plugin_->handle, AUTORUN_READER_TURN);
    if (start(name.c_str(), "FLTK", Plugin::Press, plugin_.get()) != 0) {
        throw std::runtime_error("The accessibility bridge did not start");
    }
    plugin_->Publish();
    Fl::add_check(Plugin::Check, plugin_.get());
}

ReaderBus::~ReaderBus() = default;

LaterReaderBus::LaterReaderBus(ReaderBusSource& source, std::string name) : source_(source), name_(std::move(name)) {
    Fl::add_timeout(kQuietAfterShowing, StartNow, this);
}

LaterReaderBus::~LaterReaderBus() { Fl::remove_timeout(StartNow, this); }

void LaterReaderBus::StartNow(void* data) {
    auto* self = static_cast<LaterReaderBus*>(data);
    // What the first turn of the loop had to draw is on the screen (the server has drawn it)
    // before the plugin costs anything.
    Fl::flush();
    SyncWithServer();
    if (!AccessibilityBusMayBeThere()) {
        Trace::Event("reader", {{"bus", false}});
        return;
    }
    const std::string path = ReaderPluginPath();
    if (access(path.c_str(), R_OK) != 0) {
        Trace::Event("reader", {{"bus", true}, {"plugin", false}});
        return;
    }
    try {
        // What the plugin costs (loading its libraries, joining the bus) is told for benchmarks.
        const auto began = std::chrono::steady_clock::now();
        self->bus_ = std::make_unique<ReaderBus>(path, self->name_, self->source_);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
        Trace::Event("reader",
                     {{"bus", true}, {"plugin", true}, {"started", true}, {"ms", std::round(took.count() * 10) / 10}});
    } catch (const std::exception& error) {
        Trace::Event("reader",
                     {{"bus", true}, {"plugin", true}, {"started", false}, {"error", std::string(error.what())}});
    }
}

}  // namespace autorun
