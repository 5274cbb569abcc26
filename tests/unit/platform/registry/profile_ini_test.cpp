/*
 * Checks how one value is looked up in INI text and in INI files. The table test hands bytes
 * straight to ReadProfileString, while the second test goes through GetPrivateProfileString and a
 * temporary directory, where a missing file, a directory and a real file are tried in turn.
 */
#include "platform/registry/profile_ini.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace autorun {
namespace {

TEST(ProfileIni, ReadsOneValueAsTheSystemDoes) {
    struct Case {
        std::string text;
        const char* value;
    };
    // Length 30 in the UTF-16 row covers the mark and 14 characters, so the text ends at P without
    // a line feed.
    const Case cases[] = {
        {"[config]\nsku = PRO\n", "PRO"},
        {"[CONFIG]\nSKU=\"PRO\"\n", "PRO"},
        {"[CONFIG]\nSKU='PRO'\n", "PRO"},
        {"[CONFIG]\nSKU=\"PRO\n", "\"PRO"},
        {"[CONFIG]\nSKU=\n", ""},
        {"[CONFIG]\r\nSKU=PRO\r\n", "PRO"},
        {"[CONFIG]\nOTHER=1\n", "ENT"},
        {"[OTHER]\nSKU=PRO\n", "ENT"},
        {"SKU=PRO\n", "ENT"},
        {"; comment\n[CONFIG]\n;SKU=X\nSKU=PRO\nSKU=LATER\n", "PRO"},
        {"[CONFIG]\nSKU=PRO\n[CONFIG]\nSKU=SECOND\n", "PRO"},
        {"[CONFIG]\nSKU=" + std::string(3000, 'x') + "\n", nullptr},
        {std::string("\xFF\xFE[\0C\0O\0N\0F\0I\0G\0]\0\n\0S\0K\0U\0=\0P\0\n\0", 30), "P"},  // UTF-16 file
    };
    for (const Case& c : cases) {
        const std::string value = ReadProfileString(c.text, "CONFIG", "SKU", "ENT", 1252);
        if (c.value) {
            EXPECT_EQ(value, c.value) << c.text;
        } else {
            // A null value marks the row of 3000 x characters, whose result is cut to
            // kProfileValueMax.
            EXPECT_EQ(value, std::string(kProfileValueMax, 'x'));
        }
    }
}

TEST(ProfileIni, MissingFileOrDirectoryGivesTheDefault) {
    test::TempDir dir;
    EXPECT_EQ(GetPrivateProfileString(dir / "autorun.inf", "CONFIG", "SKU", "ENT", 1252), "ENT");
    EXPECT_EQ(GetPrivateProfileString(dir.path(), "CONFIG", "SKU", "ENT", 1252), "ENT");
    test::WriteFile(dir / "autorun.inf", "[autorun]\nopen=autorun-launcher\n[CONFIG]\nSKU=PRO\n");
    EXPECT_EQ(GetPrivateProfileString(dir / "autorun.inf", "CONFIG", "SKU", "ENT", 1252), "PRO");
}

}  // namespace
}  // namespace autorun
