#include "config/properties_text.h"
#include "config/properties_section.h"

#include <gtest/gtest.h>

namespace autorun {
namespace {

std::vector<std::string> Lines(std::string_view bytes) {
    std::vector<std::string> lines;
    for (auto line : SplitLines(bytes)) lines.emplace_back(line);
    return lines;
}

TEST(PropertiesText, SplitsLinesAtEveryKindOfLineEnd) {
    using L = std::vector<std::string>;
    EXPECT_EQ(Lines("a\r\nb\nc\rd"), (L{"a", "b", "c", "d"}));
    EXPECT_EQ(Lines("a\n\rb"), (L{"a", "", "b"}));  // LF CR is two line ends
    EXPECT_EQ(Lines("a\n"), (L{"a"}));
    EXPECT_EQ(Lines(""), L{});
    EXPECT_EQ(Lines("a\nb\0c\nd"), (L{"a", "b"}));  // the text ends at its first NUL
    EXPECT_EQ(Lines(std::string_view("a\nb\0c\nd", 7)), (L{"a", "b"}));
    EXPECT_EQ(Lines(std::string_view("[\0E\0N\0T\0]\0", 10)), L{"["});  // UTF-16 text: its first character
}

std::string ValueOf(std::string_view text, std::string_view section, std::string_view key) {
    const auto parsed = PropertiesText::Parse(text);
    const IniSection* found = parsed.FindSection(section, 1252);
    return found ? SectionValues(*found, 1252).Value(key) : "<no section>";
}

TEST(PropertiesText, ParsesEntriesAsTheLauncherReadsThem) {
    struct Case {
        const char* text;
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"[ENT]\n  Title =  My Product  \n", "ENT", "Title", "My Product"},
        {"[ENT]\nCommand1=a=b\n", "ENT", "Command1", "a=b"},
        {"[ ENT ]\nk=v\n", "ENT", "k", "v"},
        {"[ent]\nk=v\n", "ENT", "k", "v"},
        {"[ENT]\nk=1\n[ENT]\nj=2\n", "ENT", "k", ""},  // the last section of a name is the one read
        {"[ENT]\nk=1\n[ENT]\nj=2\n", "ENT", "j", "2"},
        {"[ENT]\nTitle=A\nTITLE=B\n", "ENT", "Title", "B"},
        {"[ENT]\n;k=comment\n#k=v\n", "ENT", "#k", "v"},           // only ";" starts a comment
        {"[ENT]\nk=\"quoted\"\n", "ENT", "k", "\"quoted\""},       // no quote removal
        {"[ENT]\nk=a\\nb\n", "ENT", "k", "a\\nb"},                 // no escapes
        {"\xEF\xBB\xBF[ENT]\nk=v\n", "ENT", "k", "<no section>"},  // a byte-order mark is part of the line
        {"[ENT]\n[PRO]\nk=v\n", "ENT", "k", ""},
        {"k=v\n[ENT]\n", "ENT", "k", ""},                     // lines before the first header belong to nothing
        {"[ENT]\nk=\x01value\x1F\t\n", "ENT", "k", "value"},  // control bytes are trimmed
        {"[\xE9t\xE9]\nk=v\n", "\xC9T\xC9", "k", "v"},        // names fold by the code page
    };
    for (const Case& c : cases) EXPECT_EQ(ValueOf(c.text, c.section, c.key), c.value) << c.text;
}

TEST(PropertiesText, KeepsEveryEntryInOrder) {
    const auto parsed = PropertiesText::Parse("[ENT\n[ENT]\nA=1\nplain line\n=x\na=2\n[]\n");
    ASSERT_EQ(parsed.Sections().size(), 2u);
    const IniSection& ent = parsed.Sections()[0];
    std::vector<std::string> keys;
    for (const auto& entry : ent.entries) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "", "", "a"}));
    EXPECT_EQ(SectionValues(ent, 1252).Value(""), "x");
    EXPECT_EQ(SectionValues(ent, 1252).Value("A"), "2");
    EXPECT_EQ(parsed.Sections()[1].name, "");
}

// The launcher reads its section in place; it must find the same entries as the parsed text.
TEST(PropertiesSection, ReadsInPlaceWhatTheParsedTextHolds) {
    const char* texts[] = {
        "[ENT]\n  Title =  My Product  \n",
        "[ENT]\nk=1\n[ENT]\nj=2\n",
        "[ ent ]\r\nk=v\r\n[PRO]\r\nk=w",
        "[ENT]\n\rk=v\n\r[ENT\n;c\nplain\n=x\n",
        "k=v\n[ENT]",
        "[ENT]",
        "no section\n",
        "[ENT]\nk=v\0[ENT]\nj=w\n",
        "[\xE9t\xE9]\nk=v\n[ENT]\r[ENT]\rA=1\r\r",
        "[ENT]\nA=1\n[PRO]\nB=2\n[ENT]x\nC=3\n",
    };
    for (const char* text : texts) {
        for (const char* name : {"ENT", "\xC9T\xC9"}) {
            const PropertiesText parsed = PropertiesText::Parse(text);
            const IniSection* section = parsed.FindSection(name, 1252);
            const std::optional<std::string_view> body = LastSectionBody(text, name, 1252);
            ASSERT_EQ(body.has_value(), section != nullptr) << text;
            if (!body) continue;
            std::vector<std::pair<std::string, std::string>> inPlace, expected;
            ForEachEntry(*body,
                         [&](std::string_view key, std::string_view value) { inPlace.emplace_back(key, value); });
            for (const IniEntry& entry : section->entries) expected.emplace_back(entry.key, entry.value);
            EXPECT_EQ(inPlace, expected) << text;
        }
    }
}

}  // namespace
}  // namespace autorun
