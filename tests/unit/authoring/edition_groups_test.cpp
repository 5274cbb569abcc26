#include "authoring/edition_groups.h"

#include <gtest/gtest.h>

namespace autorun {
namespace {

IniSection Section(const std::string& name, std::vector<IniEntry> entries) { return {name, std::move(entries)}; }

// Sections group by their texts in every entry at once: the same text in one entry but not in
// another, or a section missing from one entry, makes a group of its own.
TEST(EditionGroups, GroupsSectionsOfTheSameTextInEveryEntry) {
    EditionGroups groups;
    const std::vector<IniEntry> body = {{"Title", "x"}, {"", ""}};
    for (const char* name : {"ENT", "PRO", "TRIAL", "BETA", "ONE"}) groups.Add(0, name, Section(name, body));
    for (const char* name : {"ENT", "PRO", "TRIAL"}) groups.Add(1, name, Section(name, body));
    groups.Add(1, "BETA", Section("BETA", {{"Title", "y"}}));
    groups.Add(1, "ONLY", Section("ONLY", body));
    groups.Form();
    for (const char* name : {"ENT", "BETA", "ONE", "ONLY"}) EXPECT_TRUE(groups.IsChecked(name)) << name;
    for (const char* name : {"PRO", "TRIAL"}) EXPECT_FALSE(groups.IsChecked(name)) << name;
    const std::vector<EditionGroup> shared = groups.Shared();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].first, "ENT");
    EXPECT_EQ(shared[0].named, (std::vector<std::string>{"PRO", "TRIAL"}));
    EXPECT_EQ(shared[0].others, 2u);
    EXPECT_EQ(groups.LeftOut().others, 0u);
}

// Of more different texts than the limit, the sections of the first ones are checked.
TEST(EditionGroups, ChecksTheFirstGroupsUpToTheLimit) {
    EditionGroups groups;
    const std::size_t count = EditionGroups::kMostCheckedGroups + 7;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = "S" + std::to_string(i);
        groups.Add(0, name, Section(name, {{"k", std::to_string(i)}}));
    }
    groups.Add(0, "AGAIN", Section("AGAIN", {{"k", "0"}}));
    groups.Form();
    EXPECT_TRUE(groups.IsChecked("S" + std::to_string(EditionGroups::kMostCheckedGroups - 1)));
    EXPECT_FALSE(groups.IsChecked("S" + std::to_string(EditionGroups::kMostCheckedGroups)));
    EXPECT_FALSE(groups.IsChecked("AGAIN"));
    EXPECT_EQ(groups.LeftOut().others, 7u);
    EXPECT_EQ(groups.LeftOut().named.size(), EditionGroups::kNamedOthers);
    EXPECT_EQ(groups.LeftOut().named[0], "S" + std::to_string(EditionGroups::kMostCheckedGroups));
    ASSERT_EQ(groups.Shared().size(), 1u);
    EXPECT_EQ(groups.Shared()[0].named, std::vector<std::string>{"AGAIN"});
}

}  // namespace
}  // namespace autorun
