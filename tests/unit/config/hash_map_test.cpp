/*
 * Checks the string table that maps byte-string keys to UTF-16 values: the hash and bucket
 * numbers, how colliding or repeated keys chain, and what a failed lookup returns. Exact hash
 * values are pinned, so a change of hash function shows up here even if lookups still work.
 */
#include "config/hash_map.h"

#include <gtest/gtest.h>

namespace autorun {
namespace {

TEST(HashMap, HashesAndBucketsAreUnsigned) {
    THashMap table(256);
    // The numbers agree with shifting left two bits and xoring in the next byte: 0x61, 0x1E6,
    // 0x7FB. Modulo 256 leaves 0xFB, which is 251.
    EXPECT_EQ(table.HashKey("abc"), 0x7FBu);
    EXPECT_EQ(table.BucketOf("abc"), 251u);
    EXPECT_EQ(table.HashKey(""), 0u);
    EXPECT_EQ(table.BucketOf(""), 0u);
    EXPECT_EQ(table.HashKey("Title"), 0x48D5u);
    // Long keys rotate their first bytes past the top and back in.
    EXPECT_EQ(table.BucketOf("InstallDialiogComponentInfo"), 50u);
    // A hash with its top bit set is not negative.
    EXPECT_GE(table.HashKey("DiskChangeTitle"), 0x80000000u);
    EXPECT_EQ(table.BucketOf("DiskChangeTitle"), 208u);
}

TEST(HashMap, KeysSharingABucketKeepTheirOwnValues) {
    for (bool titleFirst : {true, false}) {
        THashMap table(256);
        // Guards the premise: if these two keys stopped colliding, the checks below would pass
        // without testing a chain.
        ASSERT_EQ(table.BucketOf("Title"), 213u);
        ASSERT_EQ(table.BucketOf("LauncherTitle"), 213u);
        if (titleFirst) table.Add("Title", u"product");
        table.Add("LauncherTitle", u"launcher");
        if (!titleFirst) table.Add("Title", u"product");
        EXPECT_EQ(table.Get("Title"), u"product");
        EXPECT_EQ(table.Get("LauncherTitle"), u"launcher");
    }
}

TEST(HashMap, NewerItemShadowsOlderOneWhichStaysInTheChain) {
    THashMap table(256);
    table.Add("k", u"a");
    table.Add("k", u"b");
    EXPECT_EQ(table.Get("k"), u"b");
    const auto& newest = table.FindLink("k");
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->ValueText, u"b");
    ASSERT_TRUE(newest->Link);
    EXPECT_EQ(newest->Link->KeyText, "k");
    EXPECT_EQ(newest->Link->ValueText, u"a");
}

TEST(HashMap, LookupsAreExactAndCaseSensitive) {
    THashMap table(256);
    EXPECT_EQ(table.Get("Title"), u"");
    table.Add("Title", u"x");
    table.Add("", u"empty key");
    EXPECT_EQ(table.Get("title"), u"");
    EXPECT_EQ(table.Get("TITLE"), u"");
    EXPECT_EQ(table.Get("Title "), u"");
    EXPECT_EQ(table.Get(""), u"empty key");
    EXPECT_FALSE(table.FindLink("Titl"));
    table.Clear();
    EXPECT_EQ(table.Get("Title"), u"");
    EXPECT_EQ(table.BucketCount(), 256u);
}

TEST(HashMap, OneBucketHoldsEverything) {
    THashMap table(1);
    // New items go in front, so key0 ends up last and its lookup walks the whole chain. Destroying
    // the table also covers 100000 links, where one recursive call per link could exhaust the
    // stack.
    for (int i = 0; i < 100000; ++i) table.Add("key" + std::to_string(i), u"v");
    EXPECT_EQ(table.Get("key0"), u"v");
    EXPECT_THROW(THashMap(0), std::exception);
}

}  // namespace
}  // namespace autorun
