/*
 * Checks the exact text of trace output: Format turns an event name and its ordered fields into
 * one JSON line, and JsonString quotes and escapes a single string.
 */
#include "platform/trace.h"

#include <gtest/gtest.h>

namespace autorun {
namespace {

TEST(Trace, FormatsOneJsonObjectPerLine) {
    EXPECT_EQ(Trace::Format("exit", {}), "{\"event\":\"exit\"}\n");
    EXPECT_EQ(Trace::Format("launch", {{"mode", std::string("normal")},
                                       {"argv", std::vector<std::string>{"a b", "c\"d"}},
                                       {"x", std::int64_t{-3}},
                                       {"ok", true}}),
              "{\"event\":\"launch\",\"mode\":\"normal\",\"argv\":[\"a b\",\"c\\\"d\"],\"x\":-3,\"ok\":true}\n");
    // Fractions in their shortest form, whole ones without a point.
    EXPECT_EQ(Trace::Format("window", {{"scale", 1.25}, {"whole", 2.0}}),
              "{\"event\":\"window\",\"scale\":1.25,\"whole\":2}\n");
}

TEST(Trace, EscapesControlCharactersAndRepairsBrokenUtf8) {
    EXPECT_EQ(JsonString("a\n\rb\\\x01"), "\"a\\n\\rb\\\\\\u0001\"");
    EXPECT_EQ(JsonString("caf\xC3\xA9"), "\"caf\xC3\xA9\"");
    EXPECT_EQ(JsonString("bad\xFF"), "\"bad\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace autorun
