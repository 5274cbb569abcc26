// The manual pages keep up: the medium's format names every key the launcher reads (the list
// autorun-disc check works from), and each page's Markdown rendering in doc/ is what the
// converter makes of the page today.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "authoring/check_keys.h"

#include "test_support.h"

namespace autorun {
namespace {

const std::string kPage = std::string(AUTORUN_SOURCE_DIR) + "/doc/autorun-medium.5";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page's text without its font changes ("\fBActionTotal\fR" reads "ActionTotal").
std::string WithoutFonts(std::string text) {
    for (std::size_t at = text.find("\\f"); at != std::string::npos; at = text.find("\\f", at)) text.erase(at, 3);
    return text;
}

bool HasWord(const std::string& text, const std::string& word) {
    const auto isNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startsWord = at == 0 || !isNamePart(text[at - 1]);
        const bool endsWord = at + word.size() == text.size() || !isNamePart(text[at + word.size()]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

TEST(MediumManual, NamesEveryKeyTheLauncherReads) {
    const std::string page = WithoutFonts(ReadText(kPage));
    ASSERT_FALSE(page.empty()) << kPage;
    const std::vector<std::string> keys = KeyNamesRead();
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) EXPECT_TRUE(HasWord(page, key)) << "autorun-medium(5) does not name " << key;
}

TEST(MediumManual, EachPagesMarkdownIsThePageConverted) {
    for (const char* page : {"doc/autorun-disc.1", "doc/autorun-medium.5"}) {
        const std::string path = std::string(AUTORUN_SOURCE_DIR) + "/" + page;
        const test::RunResult converted =
            test::RunProgram({std::string(AUTORUN_SOURCE_DIR) + "/scripts/manual-to-markdown.sh", path});
        ASSERT_EQ(converted.status, 0) << page;
        EXPECT_EQ(ReadText(path + ".md"), converted.out) << page << ".md is out of date: make manuals";
    }
}

}  // namespace
}  // namespace autorun
