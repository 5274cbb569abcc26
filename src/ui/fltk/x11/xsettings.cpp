/*
 * Finds the desktop's double-click time in the XSETTINGS data and uses it to classify left
 * presses. SettingsProperty fetches the raw bytes, XSettingsInteger walks them with
 * SettingsReader, and DesktopDoubleClickRule keeps the result for the rest of the process.
 * WatchLeftPresses must be called first: its handler records the verdict on each left press in
 * lastPressWasDouble, which LeftPressIsDoubleClick returns.
 */
#include "ui/fltk/x11/xsettings.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <string>

namespace autorun {

namespace {

// Reads the settings' fields in the byte order the data declares.
class SettingsReader {
public:
    explicit SettingsReader(std::string_view data) : data_(data) { bigEndian_ = !data.empty() && data[0] == 1; }
    bool Skip(std::size_t count) {
        // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + count could
        // with a huge count.
        if (data_.size() - pos_ < count) return false;
        pos_ += count;
        return true;
    }
    // Builds the value from its most significant byte down, whichever end that is. Little-endian
    // bytes 90 01 are read as 01, then 90, giving 0x0190 = 400. A short read leaves the position
    // unchanged.
    std::optional<std::uint32_t> Card(int bytes) {
        if (data_.size() - pos_ < static_cast<std::size_t>(bytes)) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            const auto byte =
                static_cast<unsigned char>(data_[pos_ + static_cast<std::size_t>(bigEndian_ ? i : bytes - 1 - i)]);
            value = (value << 8) | byte;
        }
        pos_ += static_cast<std::size_t>(bytes);
        return value;
    }
    std::optional<std::string_view> Text(std::size_t length) {
        // Strings are padded to a multiple of four bytes: length 5 takes (5 + 3) / 4 * 4 = 8, and
        // length 8 stays 8. The padding must be present too, but is not part of the returned text.
        const std::size_t padded = (length + 3) / 4 * 4;
        if (data_.size() - pos_ < padded) return std::nullopt;
        const std::string_view text = data_.substr(pos_, length);
        pos_ += padded;
        return text;
    }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
    bool bigEndian_ = false;
};

enum SettingType : std::uint32_t { kInteger = 0, kString = 1, kColor = 2 };

std::string SettingsProperty() {
    fl_open_display();
    const std::string selection = "_XSETTINGS_S" + std::to_string(fl_screen);
    // The settings hang on the window that owns this screen's selection; without an owner no
    // daemon is running.
    const Window owner = XGetSelectionOwner(fl_display, XInternAtom(fl_display, selection.c_str(), False));
    if (owner == None) return {};
    const Atom property = XInternAtom(fl_display, "_XSETTINGS_SETTINGS", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string bytes;
    if (XGetWindowProperty(fl_display, owner, property, 0, 1 << 16, False, property, &type, &format, &items, &remaining,
                           &data) == Success &&
        type == property && format == 8 && data) {
        bytes.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data) XFree(data);
    return bytes;
}

}  // namespace

std::optional<std::int32_t> XSettingsInteger(std::string_view settings, std::string_view name) {
    SettingsReader reader(settings);
    if (!reader.Skip(4) || !reader.Card(4)) return std::nullopt;  // byte order, serial
    const auto count = reader.Card(4);
    if (!count) return std::nullopt;
    // The count comes from the data, but a count that is too large ends at the first failed read.
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto type = reader.Card(1);
        if (!type || !reader.Skip(1)) return std::nullopt;
        const auto nameLength = reader.Card(2);
        if (!nameLength) return std::nullopt;
        const auto settingName = reader.Text(*nameLength);
        if (!settingName || !reader.Card(4)) return std::nullopt;  // last-change serial
        if (*type == kInteger) {
            // The value is read before the name is compared, since the reader must move past it to
            // reach the next setting.
            const auto value = reader.Card(4);
            if (!value) return std::nullopt;
            if (*settingName == name) return static_cast<std::int32_t>(*value);
        } else if (*type == kString) {
            const auto length = reader.Card(4);
            if (!length || !reader.Text(*length)) return std::nullopt;
        } else if (*type == kColor) {
            if (!reader.Skip(8)) return std::nullopt;
        } else {
            // The length of an unknown type is unknown, so the start of the next setting cannot be
            // found.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

const DoubleClickRule& DesktopDoubleClickRule() {
    static const DoubleClickRule rule = [] {
        DoubleClickRule desktop;
        const auto time = XSettingsInteger(SettingsProperty(), "Net/DoubleClickTime");
        // A missing, zero or negative time leaves the default in place.
        if (time && *time > 0) desktop.timeMs = static_cast<std::uint32_t>(*time);
        return desktop;
    }();
    return rule;
}

namespace {

// Written for each left press and kept until the next one, so it is meaningful while a press is
// being handled.
bool lastPressWasDouble = false;

// Sees every X event before FLTK hands it to a widget; never consumes one.
int OnSystemEvent(void* event, void*) {
    const auto* x = static_cast<const XEvent*>(event);
    if (x->type == ButtonPress && x->xbutton.button == Button1) {
        static DoubleClickDetector detector;
        lastPressWasDouble =
            detector.Press(static_cast<std::uintptr_t>(x->xbutton.window), static_cast<std::uint32_t>(x->xbutton.time),
                           x->xbutton.x_root, x->xbutton.y_root, DesktopDoubleClickRule());
    }
    return 0;
}

}  // namespace

void WatchLeftPresses() {
    // The static initialiser runs once, so repeated calls do not add a second handler.
    static const bool watching = [] {
        Fl::add_system_handler(OnSystemEvent, nullptr);
        return true;
    }();
    (void)watching;
}

bool LeftPressIsDoubleClick() { return lastPressWasDouble; }

}  // namespace autorun
