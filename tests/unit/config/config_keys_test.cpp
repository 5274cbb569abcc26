/*
 * Checks the table of configuration keys: the names and patterns its rows give, the row found for
 * a key, and the conversion of a value's text to a number. The three tests share no state and ask
 * the table directly, without loading a disc. KeyRow leads from a key to its row, and the row's
 * read function does the conversion.
 */
#include "config/config_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/error.h"

namespace autorun {
namespace {

TEST(ConfigKeys, NamesAKeyOfEachFamily) {
    struct Case {
        Key key;
        // A key outside the numbered families ignores this: InstallDialiogComponentInfo is asked
        // with 7 and its name comes back without a digit.
        int number;
        const char* name;
        const char* pattern;
    };
    const Case cases[] = {
        {Key::ActionTotal, 0, "ActionTotal", "ActionTotal"},
        {Key::InstallDialiogComponentInfo, 7, "InstallDialiogComponentInfo", "InstallDialiogComponentInfo"},
        {Key::ButtonLeft, 3, "Button3Left", "Button<i>Left"},
        {Key::ButtonText, 11, "Button11Text", "Button<i>Text"},
        {Key::ButtonAction, 1, "Button1Action", "Button<i>Action"},
        {Key::Action, 12, "Action12", "Action<n>"},
        {Key::Command, 1, "Command1", "Command<n>"},
        {Key::InstallProgressMessage, 0, "InstallProgressMessage", "InstallProgressMessage"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyName(c.key, c.number), c.name);
        EXPECT_EQ(KeyPattern(KeyRow(c.key)), c.pattern);
    }
}

// Each row sits at its key's place, and no key is listed twice.
TEST(ConfigKeys, EachKeyHasOneRowInItsPlace) {
    std::set<std::string> patterns;
    for (const ConfigKey& row : ConfigKeys()) {
        // Compares addresses, so KeyRow must return the row inside the table itself, and the loop
        // must take rows by reference, not by copy.
        EXPECT_EQ(&KeyRow(row.key), &row) << row.name;
        EXPECT_TRUE(patterns.insert(KeyPattern(row)).second) << KeyPattern(row);
        // Holds in both directions: a Text row has no read function, and a row of another kind
        // must have one.
        EXPECT_EQ(row.read == nullptr, row.kind == KeyKind::Text) << row.name;
    }
}

TEST(ConfigKeys, ReadersConvertAsTheLauncherDoes) {
    struct Case {
        Key key;
        const char* text;
        // Not looked at in a case that expects an error.
        std::int32_t value;
        const char* error;  // "" when it converts
    };
    const Case cases[] = {
        {Key::ActionTotal, "3", 3, ""},
        {Key::ActionTotal, "0", 0, ""},
        {Key::ActionTotal, "-1", 0, "Range check error"},
        {Key::ActionTotal, "three", 0, "'three' is not a valid integer value"},
        {Key::ActionTotal, "", 0, "'' is not a valid integer value"},
        {Key::ImageSizeWidth, "640", 640, ""},
        {Key::ButtonTop, "-20", -20, ""},
        {Key::ButtonColor, "Gray", 0x626262, ""},
        {Key::ButtonColor, "BLACK", -1, ""},
        {Key::ButtonColor, "blue", 0x980000, ""},
        {Key::ButtonColor, "255", 255, ""},
        {Key::ButtonColor, "grey", 0, "'grey' is not a valid integer value"},
        {Key::Command, "True", 1, ""},
        {Key::Command, "0", 0, ""},
        {Key::Command, "maybe", 0, "'maybe' is not a valid boolean value"},
    };
    const NumberFormat format;
    for (const Case& c : cases) {
        const ConfigKey& row = KeyRow(c.key);
        ASSERT_NE(row.read, nullptr) << row.name;
        // A failed conversion throws past both checks, and the handler compares its message. A
        // text that converts against expectation fails at the second check; one that throws
        // against expectation fails in the handler, against "".
        try {
            EXPECT_EQ(row.read(c.text, format), c.value) << row.name << " " << c.text;
            EXPECT_STREQ(c.error, "") << row.name << " " << c.text;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.error) << row.name << " " << c.text;
        }
    }
}

}  // namespace
}  // namespace autorun
