/*
 * Checks how one value is read from INI text, first straight from a string, then through a file on
 * disk. Each lookup asks for SKU in section CONFIG with ENT as the default, so a result of ENT
 * means that nothing was found. The file tests work on autorun.inf in a temporary directory of
 * their own.
 */
#include "platform/registry/profile_ini.h"

#include <gtest/gtest.h>

#include "hostile_media.h"
#include "test_support.h"

namespace autorun {
namespace {

TEST(ProfileIni, ReadsOneValueAsTheSystemDoes) {
    struct Case { std::string text; const char* value; };
    // Names match without regard to case, only a matching pair of quotes is removed, an empty
    // value does not give the default, and the first of equal keys wins. The UTF-16 row passes its
    // length because a C string would end at the first zero byte.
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
            // The row without an expected value has 3000 characters, which must come back cut to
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

// Only the first MiB is read, so a huge file costs no more than that; a line cut by the limit
// is left out rather than read short.
TEST(ProfileIni, ReadsOnlyTheFirstMebibyteOfAFile) {
    test::TempDir dir;
    const std::uint64_t limit = kProfileFileLimit;
    struct Case {
        const char* what;
        std::uint64_t size;
        std::vector<std::pair<std::uint64_t, std::string>> pieces;
        const char* value;
    };
    // The piece "\nSKU=PRO\n" has 9 bytes. At limit - 9 its closing line break is the last byte
    // read; at limit - 8 that break falls just past the limit.
    const Case cases[] = {
        {"value near the end of the first MiB", limit, {{0, "[CONFIG]\n"}, {limit - 9, "\nSKU=PRO\n"}}, "PRO"},
        {"line cut by the limit", limit + 1, {{0, "[CONFIG]\n"}, {limit - 8, "\nSKU=PRO\n"}}, "ENT"},
        {"value beyond the limit", 2 * limit, {{0, "[CONFIG]\n"}, {limit + 100, "\nSKU=PRO\n"}}, "ENT"},
        {"2 GB of nothing", 2ull << 30, {}, "ENT"},
        {"2 GB, the value first", 2ull << 30, {{0, "[CONFIG]\r\nSKU=PRO\r\n"}}, "PRO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hostile::WriteSparseFile(dir / "autorun.inf", c.size, c.pieces);
        EXPECT_EQ(GetPrivateProfileString(dir / "autorun.inf", "CONFIG", "SKU", "ENT", 1252), c.value);
    }
}

}  // namespace
}  // namespace autorun
