/*
 * Checks how the user's language and decimal separator follow from the locale. The environment
 * yields a locale name, the name is reduced to a language code, and the code is turned into a
 * Windows primary language number, with English in place of an unknown one. Tests that change the
 * environment use a fixture that puts it back, because ThreadPrimaryLanguage is checked against
 * the environment the process really has.
 */
#include "platform/text/locale.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace autorun {
namespace {

// Lets a test set the locale variables and restores what was there before.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        // An unset variable is saved as nullopt and an empty one as "", so that each can be
        // restored as it was. The text is copied because a later setenv may invalidate the pointer
        // getenv returned.
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            const char* value = std::getenv(kNames[i]);
            saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < kNames.size(); ++i) Set(kNames[i], saved_[i]);
    }
    // nullopt removes the variable, while an empty string sets it to empty; the cases use both to
    // show that either is passed over.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // saved_ holds the old values at the same indexes, so the two sizes must match. A variable
    // that a test sets but that is not listed here would keep its new value in later tests.
    static constexpr std::array<const char*, 4> kNames = {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"};
    std::array<std::optional<std::string>, 4> saved_;
};

TEST_F(LocaleEnvironment, FirstNonEmptyOfLcAllLcMessagesLang) {
    const struct {
        std::optional<std::string> lcAll, lcMessages, lang;
        const char* expectedName;
        const char* expectedLanguage;
    } cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8", "de"},
        {"", "fr_FR.UTF-8", "ja_JP.UTF-8", "fr_FR.UTF-8", "fr"},
        {std::nullopt, std::nullopt, "ja_JP.UTF-8", "ja_JP.UTF-8", "ja"},
        {"", "", "es_ES", "es_ES", "es"},
        {std::nullopt, "", "", "", ""},
        {std::nullopt, std::nullopt, std::nullopt, "", ""},
        {"C", "de_DE", "de_DE", "C", ""},  // an explicit C locale wins and names no language
        {"POSIX", std::nullopt, "ja_JP", "POSIX", ""},
    };
    for (const auto& c : cases) {
        // All three are set for every case, so nothing carries over from the case before.
        Set("LC_ALL", c.lcAll);
        Set("LC_MESSAGES", c.lcMessages);
        Set("LANG", c.lang);
        EXPECT_EQ(LocaleNameFromEnvironment(), c.expectedName);
        EXPECT_EQ(LocaleLanguageCode(), c.expectedLanguage) << c.expectedName;
    }
}

TEST(FirstNonEmptyLocaleName, SkipsNullAndEmpty) {
    EXPECT_EQ(FirstNonEmptyLocaleName(nullptr, "", "pt_BR"), "pt_BR");
    EXPECT_EQ(FirstNonEmptyLocaleName("it_IT", "pt_BR", nullptr), "it_IT");
    EXPECT_EQ(FirstNonEmptyLocaleName(nullptr, nullptr, nullptr), "");
}

TEST(LanguageCodeOfLocaleName, TakesTheLanguageOfAnyLocaleName) {
    // The codeset after "." and the modifier after "@" are dropped, letters are lowered and "-"
    // becomes "_", so "zh-Hant-HK" gives "zh_hant_hk". The language part must be two or three
    // letters: "e", "engl" and "1a" give empty results, as do C and POSIX.
    const struct {
        const char* name;
        const char* language;
        const char* languageAndRegion;
    } cases[] = {
        {"ja_JP.UTF-8", "ja", "ja_jp"},
        {"de", "de", "de"},
        {"DE_de", "de", "de_de"},
        {"en_US@euro", "en", "en_us"},
        {"sr_RS.UTF-8@latin", "sr", "sr_rs"},
        {"zh_TW.Big5", "zh", "zh_tw"},
        {"zh-Hant-HK", "zh", "zh_hant_hk"},
        {"fil_PH", "fil", "fil_ph"},
        {"C", "", ""},
        {"C.UTF-8", "", ""},
        {"C.utf8", "", ""},
        {"POSIX", "", ""},
        {"", "", ""},
        {"e", "", ""},
        {"engl_US", "", ""},
        {"1a_XX", "", ""},
        {"/usr/share/locale/de", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageCodeOfLocaleName(c.name), c.language) << c.name;
        EXPECT_EQ(LanguageAndRegionOfLocaleName(c.name), c.languageAndRegion) << c.name;
    }
}

TEST(PrimaryLanguageForCode, GivesWindowsPrimaryLanguageNumbers) {
    // Several codes may share a number, as no, nb and nn do with 20, so a number does not lead
    // back to one code. 0 means the code is unknown; "DE" gives 0 because matching respects case.
    const struct {
        const char* code;
        std::uint16_t number;
    } cases[] = {
        {"ar", 1},    {"bg", 2},     {"ca", 3},    {"zh", 4},    {"cs", 5},  {"da", 6},  {"de", 7},    {"el", 8},
        {"en", 9},    {"es", 10},    {"fi", 11},   {"fr", 12},   {"he", 13}, {"hu", 14}, {"is", 15},   {"it", 16},
        {"ja", 17},   {"ko", 18},    {"nl", 19},   {"no", 20},   {"nb", 20}, {"nn", 20}, {"pl", 21},   {"pt", 22},
        {"ro", 24},   {"ru", 25},    {"hr", 26},   {"sr", 26},   {"bs", 26}, {"sk", 27}, {"sq", 28},   {"sv", 29},
        {"th", 30},   {"tr", 31},    {"ur", 32},   {"id", 33},   {"uk", 34}, {"be", 35}, {"sl", 36},   {"et", 37},
        {"lv", 38},   {"lt", 39},    {"fa", 41},   {"vi", 42},   {"hy", 43}, {"az", 44}, {"eu", 45},   {"mk", 47},
        {"af", 54},   {"ka", 55},    {"hi", 57},   {"ms", 62},   {"kk", 63}, {"sw", 65}, {"cy", 0x52}, {"ga", 0x3C},
        {"gl", 0x56}, {"fil", 0x64}, {"ug", 0x80}, {"gd", 0x91}, {"", 0},    {"xx", 0},  {"DE", 0},    {"deu", 0},
        {"c", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrimaryLanguageForCode(c.code), c.number) << "'" << c.code << "'";
    }
}

// The first call decides for the life of the process; the tests above restore the
// environment, so the answer is the one the test run's own locale gives.
TEST(ThreadPrimaryLanguage, IsTheLocalesLanguageOrEnglish) {
    const std::uint16_t expected = PrimaryLanguageForCode(LocaleLanguageCode());
    // 0 stands for no known language and is replaced by 9, the number of English.
    EXPECT_EQ(ThreadPrimaryLanguage(), expected == 0 ? 9 : expected);
    EXPECT_NE(ThreadPrimaryLanguage(), 0);
}

// The German locale's data is generated by scripts/install-deps.sh.
TEST(DecimalSeparator, ComesFromTheLocalesDataAndIsAPointWithoutIt) {
    EXPECT_EQ(DecimalSeparatorOfLocale("de_DE.UTF-8"), ',');
    // When no data can be found for a name the separator is a point, even if the language itself
    // is known, as with the invalid codeset of de_DE.
    const struct {
        const char* name;
        char separator;
    } pointCases[] = {{"C", '.'}, {"", '.'}, {"POSIX", '.'}, {"xx_YY.UTF-8", '.'}, {"de_DE.no-such-codeset", '.'}};
    for (const auto& c : pointCases) EXPECT_EQ(DecimalSeparatorOfLocale(c.name), c.separator) << c.name;
}

TEST_F(LocaleEnvironment, TheUsersDecimalSeparatorIsTheNumericLocales) {
    // LC_ALL overrides LC_NUMERIC, so it has to be cleared before LC_NUMERIC can show its effect
    // over LANG.
    Set("LC_ALL", std::nullopt);
    Set("LC_NUMERIC", "de_DE.UTF-8");
    Set("LANG", "C");
    EXPECT_EQ(UserDecimalSeparator(), ',');
    // LC_NUMERIC still names the German locale here, so the point proves that LC_ALL wins. It also
    // shows that the separator is looked up again after a change rather than kept from the first
    // call.
    Set("LC_ALL", "C");
    EXPECT_EQ(UserDecimalSeparator(), '.');
    Set("LC_ALL", std::nullopt);
    // With both of the stronger variables unset, LANG alone supplies the comma.
    Set("LC_NUMERIC", std::nullopt);
    Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(UserDecimalSeparator(), ',');
}

}  // namespace
}  // namespace autorun
