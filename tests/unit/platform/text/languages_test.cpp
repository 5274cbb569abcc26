/*
 * Checks the language table through its lookups by number, code and character set, and the reading
 * of a code page number from text. The lookups differ when nothing matches: by number the default
 * language is returned, by code a null pointer. The rows are also compared with the separate
 * functions that map a language code to its number and code page, so changing just one side fails
 * here.
 */
#include "platform/text/languages.h"

#include <gtest/gtest.h>

#include "platform/text/locale.h"

namespace autorun {
namespace {

TEST(Languages, ChosenByPrimaryLanguageNumber) {
    struct Case {
        std::uint16_t number;
        const char* suffix;
        int charset;
        CodePage codePage;
    };
    const Case cases[] = {
        {9, "", 1, 1252},      {7, "_de", 1, 1252}, {10, "_es", 1, 1252}, {12, "_fr", 1, 1252},
        {17, "_ja", 128, 932}, {22, "", 1, 1252},  // Portuguese has no entries: the default language
        {0, "", 1, 1252},
    };
    for (const Case& c : cases) {
        const Language& language = LanguageOfNumber(c.number);
        EXPECT_STREQ(language.suffix, c.suffix) << c.number;
        EXPECT_EQ(language.charset, c.charset) << c.number;
        EXPECT_EQ(language.codePage, c.codePage) << c.number;
    }
}

TEST(Languages, ChosenByCode) {
    // ASSERT stops the test on a null result before the next line dereferences it.
    ASSERT_NE(LanguageOfCode("ja"), nullptr);
    EXPECT_EQ(LanguageOfCode("ja")->number, 17);
    ASSERT_NE(LanguageOfCode("en"), nullptr);
    EXPECT_STREQ(LanguageOfCode("en")->suffix, "");
    EXPECT_EQ(LanguageOfCode("pt"), nullptr);
    // Codes are matched as written, so callers need to pass lower case.
    EXPECT_EQ(LanguageOfCode("JA"), nullptr);
    EXPECT_EQ(LanguageOfCode(""), nullptr);
}

// Each row agrees with what the user's locale gives a speaker of that language.
TEST(Languages, RowsAgreeWithTheLocaleTables) {
    EXPECT_STREQ(Languages().front().suffix, "");
    for (const Language& language : Languages()) {
        EXPECT_EQ(language.number, PrimaryLanguageForCode(language.code)) << language.code;
        EXPECT_EQ(language.codePage, AnsiCodePageForLanguage(language.code)) << language.code;
        // Compares addresses, not contents: the lookup must return this very row. Two rows with
        // the same number would therefore fail, since the lookup can find only one of them.
        EXPECT_EQ(&LanguageOfNumber(language.number), &language) << language.code;
    }
}

TEST(Languages, FontFamilyFollowsTheCharacterSet) {
    EXPECT_STREQ(FontFamilyOfCharset(128), "IPAGothic");
    EXPECT_STREQ(FontFamilyOfCharset(1), "DejaVu Sans");
    EXPECT_STREQ(FontFamilyOfCharset(134), "DejaVu Sans");  // a character set no language uses
}

TEST(Languages, CodePageNamedByItsNumber) {
    struct Case {
        const char* text;
        std::optional<CodePage> named;
    };
    // The text is read as a number, so "0932" still names 932, but a sign, a trailing letter or an
    // unsupported number gives no code page.
    const Case cases[] = {
        {"932", 932},          {"65001", 65001},       {"1252", 1252}, {"", std::nullopt}, {"12345", std::nullopt},
        {"93a", std::nullopt}, {"-932", std::nullopt}, {"0932", 932}};
    for (const Case& c : cases) EXPECT_EQ(SupportedCodePageNamed(c.text), c.named) << c.text;
}

}  // namespace
}  // namespace autorun
