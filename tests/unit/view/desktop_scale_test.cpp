// The desktop's factor from GDK_SCALE and the root window's resource text, as xrdb leaves it.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "view/desktop_scale.h"

namespace autorun {
namespace {

TEST(GdkScaleValue, WholeNumbersFromOne) {
    struct Case {
        std::string_view text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"2", 2},
        {"1", 1},
        {" 3 ", 3},
        {"12", 12},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"-2", std::nullopt},
        {"1.5", std::nullopt},
        {"2x", std::nullopt},
        {"two", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GdkScaleValue(c.text), c.value) << c.text;
}

TEST(XftDpiFromResources, NamedLineWinsOverWildcardsAndGarbageIsPassedOver) {
    struct Case {
        std::string_view text;
        std::optional<double> dpi;
    };
    const Case cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        {"Xft.dpi:\t120", 120},       // no final newline
        {"Xft.dpi: 96.5\r\n", 96.5},  // blanks, CRLF, a fraction
        {"*dpi:\t144\n", 144},
        {"*.dpi:\t144\n", 144},
        {"Xft.dpi:\t192\n*dpi:\t96\n", 192},  // the name itself wins
        {"*dpi:\t96\nXft.dpi:\t192\n", 192},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192},  // the last of one name counts
        {"Xft.dpi:\tlarge\n*dpi:\t144\n", 144},  // a bad value is passed over
        {"Xft.dpi:\t0\n", std::nullopt},
        {"Xft.dpi:\t-192\n", std::nullopt},
        {"Xft.dpi:\t1e3\n", std::nullopt},
        {"Xft.dpi:\t0x60\n", std::nullopt},
        {"Xft.dpi:\t\n", std::nullopt},
        {"Xft.dpi 192\n", std::nullopt},  // no colon
        {"Xft.dpix:\t192\nxft.dpi:\t192\nXterm*dpi2:\t1\n", std::nullopt},
        {"", std::nullopt},
        {std::string_view("\0\xff:\n:\n::::\n\n", 11), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(XftDpiFromResources(c.text), c.dpi) << c.text;
}

TEST(DesktopScaleFactor, GdkScaleFirstThenXftDpiThenOne) {
    struct Case {
        std::optional<std::string_view> gdkScale;
        std::string_view resources;
        double factor;
    };
    const Case cases[] = {
        {std::nullopt, "", 1},
        {std::nullopt, "Xft.dpi:\t192\n", 2},
        {std::nullopt, "Xft.dpi:\t120\n", 1.25},
        {std::nullopt, "Xft.dpi:\t100\n", 1},  // 1.04: left unscaled
        {"2", "", 2},
        {"1", "Xft.dpi:\t192\n", 1},    // GDK_SCALE set and valid decides
        {"0", "Xft.dpi:\t144\n", 1.5},  // not valid: Xft.dpi decides
        {"", "Xft.dpi:\t144\n", 1.5},
        {"8", "", 4},  // at most 4
    };
    for (const Case& c : cases) {
        bool read = false;
        const auto readResources = [&] {
            read = true;
            return std::string(c.resources);
        };
        EXPECT_EQ(DesktopScaleFactor(c.gdkScale, readResources), c.factor)
            << c.gdkScale.value_or("-") << " " << c.resources;
        // The X server is asked only when GDK_SCALE leaves the factor open.
        EXPECT_EQ(read, !(c.gdkScale && GdkScaleValue(*c.gdkScale))) << c.gdkScale.value_or("-");
    }
}

}  // namespace
}  // namespace autorun
