// Reading autorun.inf on POSIX: only its first mebibyte (on Windows the system reads it).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hostile_media.h"
#include "platform/registry/profile_ini.h"
#include "test_support.h"

namespace autorun {
namespace {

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
