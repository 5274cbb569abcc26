// The settings daemon's property as the X server hands it over: both byte orders, settings of
// every type before the one asked for, and data cut short.
#include "ui/fltk/x11/xsettings.h"

#include <gtest/gtest.h>

#include <string>

namespace autorun {
namespace {

// Builds the property's bytes: an order byte, three unused bytes, a serial and the number of
// settings, then the settings in the order of the chained calls. The count is given up front and
// not checked against them, so it has to equal the number of calls that follow.
class SettingsBlob {
public:
    explicit SettingsBlob(bool bigEndian, std::uint32_t count) : bigEndian_(bigEndian) {
        bytes_ += static_cast<char>(bigEndian ? 1 : 0);
        bytes_.append(3, '\0');
        Card(7, 4);  // serial
        Card(count, 4);
    }
    SettingsBlob& Integer(const std::string& name, std::int32_t value) {
        Header(0, name);
        Card(static_cast<std::uint32_t>(value), 4);
        return *this;
    }
    SettingsBlob& Text(const std::string& name, const std::string& value) {
        Header(1, name);
        Card(static_cast<std::uint32_t>(value.size()), 4);
        Padded(value);
        return *this;
    }
    SettingsBlob& Color(const std::string& name) {
        Header(2, name);
        // A colour has no length field: its value is always four 16-bit channels, 8 bytes, which a
        // reader has to skip to reach the next setting.
        bytes_.append(8, '\x7F');
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    void Header(int type, const std::string& name) {
        bytes_ += static_cast<char>(type);
        bytes_ += '\0';
        Card(static_cast<std::uint32_t>(name.size()), 2);
        Padded(name);
        Card(1, 4);  // last-change serial
    }
    void Padded(const std::string& text) {
        bytes_ += text;
        // Fills up to a multiple of four: the 13 bytes of "Net/ThemeName" get 3 zeros. The outer %
        // 4 keeps a length such as 8 from getting four more. The length written before the text is
        // the unpadded one.
        bytes_.append((4 - text.size() % 4) % 4, '\0');
    }
    void Card(std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            // 400 is 0x190: as four bytes it becomes 90 01 00 00 in little-endian order and 00 00
            // 01 90 in big-endian order.
            const int shift = 8 * (bigEndian_ ? size - 1 - i : i);
            bytes_ += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    bool bigEndian_;
    std::string bytes_;
};

TEST(XSettings, FindsTheIntegerAfterSettingsOfEveryType) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::string bytes = SettingsBlob(bigEndian, 4)
                                      .Text("Net/ThemeName", "Adwaita")
                                      .Color("Gtk/Color")
                                      .Integer("Net/DoubleClickDistance", 5)
                                      .Integer("Net/DoubleClickTime", 400)
                                      .Bytes();
        EXPECT_EQ(XSettingsInteger(bytes, "Net/DoubleClickTime"), 400);
        EXPECT_EQ(XSettingsInteger(bytes, "Net/DoubleClickDistance"), 5);
        EXPECT_EQ(XSettingsInteger(bytes, "Net/ThemeName"), std::nullopt) << "not an integer";
        EXPECT_EQ(XSettingsInteger(bytes, "Net/CursorBlink"), std::nullopt);
        // The setting asked for is the last one, so every shorter prefix, the empty one included,
        // lacks at least a byte of its value.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            EXPECT_EQ(XSettingsInteger(bytes.substr(0, cut), "Net/DoubleClickTime"), std::nullopt) << cut;
        }
    }
}

TEST(XSettings, WithoutADaemonTheWindowsDefaultsHold) {
    const DoubleClickRule& rule = DesktopDoubleClickRule();  // Xvfb runs no settings daemon
    EXPECT_EQ(rule.timeMs, 500u);
    EXPECT_EQ(rule.width, 4);
    EXPECT_EQ(rule.height, 4);
}

}  // namespace
}  // namespace autorun
