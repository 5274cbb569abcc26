// Bytes that iconv's tables leave unassigned in code pages other than 1252. (Windows converts
// them to the C1 control of the same number, and so does the launcher there: see the Windows
// tests.)
#include <gtest/gtest.h>

#include <string>

#include "platform/text/codepage.h"

namespace autorun {
namespace {

TEST(AnsiToUtf16, BytesIconvLeavesUnassignedBecomeLoneLowSurrogates) {
    EXPECT_EQ(AnsiToUtf16("\x80", 932), u"\xDC80");
    EXPECT_EQ(AnsiToUtf16("\x81\xBD", 1250), u"\xDC81\x02DD");
    EXPECT_EQ(AnsiToUtf8("\x80!", 932), "\xEF\xBF\xBD!");
    EXPECT_EQ(AnsiToUtf8("\x98", 1251), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace autorun
