/*
 * Runs a configuration through GetConfig and BuildModel and checks what reaches the launcher state
 * and a recording form. Build writes the keys to a temporary medium, works from inside it, and
 * returns state, form and error text together, so a test can see how far a failed build got. The
 * model tests start from CompleteSection and change a few keys. Their assertions also fix the
 * order of steps: caption and disc names, page sizes, buttons, catalogue, then pictures.
 */
#include "launcher/form_model.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "platform/error.h"
#include "fake_face.h"
#include "test_support.h"

namespace autorun {
namespace {

using test::RecordedButton;
using test::RecordedForm;

// A complete section; each test removes or replaces lines.
std::map<std::string, std::string> CompleteSection() {
    // Spellings such as InstallDialiog are the real key names; correcting one here would leave the
    // model without that text.
    std::map<std::string, std::string> keys = {
        {"ActionTotal", "2"},
        {"Title", "Product X"},
        {"LauncherTitle", "Product X Setup"},
        {"ImageSizeHeight", "400"},
        {"ImageSizeWidth", "600"},
        {"InstallDialiogInstallButton", "Install"},
        {"InstallDialiogCancelButton", "Back"},
        {"InstallDialiogTitle", "Choose"},
        {"InstallDialiogComponentInfo", "Info"},
        {"OKButtonText", "OK"},
        {"RetryButtonText", "Retry"},
        {"CancelButtonText", "Cancel"},
        {"Action1", "a1"},
        {"Text1", "t1"},
        {"Description1", "d1"},
        {"Command1", "True"},
        {"DiskVerifyFile1", "f1"},
        {"Action2", "a2"},
        {"Text2", "t2"},
        {"Description2", "d2"},
        {"Command2", "0"},
        {"MainImage", "splash.jpg"},
        {"SecondImage", "second.jpg"},
    };
    // All menu buttons get a position and a colour, because the model converts those even for
    // buttons without text. Only the first three get a text, so the fourth and later ones must
    // come out hidden. Button 2 has the longest text, which the width check relies on.
    for (int i = 1; i <= kMenuButtonCount; ++i) {
        const std::string p = "Button" + std::to_string(i);
        keys[p + "Left"] = "18";
        keys[p + "Top"] = std::to_string(100 + 20 * i);
        keys[p + "Color"] = "blue";
        if (i <= 3) {
            keys[p + "Text"] = i == 2 ? "Documentation" : "Go " + std::to_string(i);
            keys[p + "ToolTip"] = "tip" + std::to_string(i);
            keys[p + "Action"] = "act" + std::to_string(i);
            keys[p + "DiskVerifyFile"] = "file" + std::to_string(i);
        }
    }
    return keys;
}

// Holds the outcome of one build. An empty error means that neither GetConfig nor BuildModel threw
// an Error; otherwise state and form show what was done before the throw.
struct Built {
    LauncherState state;
    RecordedForm form;
    std::string error;
};

// Takes the separator as a parameter because it decides which command flags are readable. Only
// Error is caught, so an exception of another type escapes to the calling test.
std::unique_ptr<Built> Build(const std::map<std::string, std::string>& keys, char decimalSeparator = '.') {
    test::TempDir disc;
    test::WriteMedium(disc, keys);
    auto built = std::make_unique<Built>();
    built->state.environment = {9, 1252, "xdg-open", decimalSeparator};
    // Declared after disc and therefore destroyed before it, so the process has left the directory
    // by the time the directory object goes away.
    test::ScopedCurrentDirectory inDisc(disc.path());
    try {
        GetConfig(built->state.config, built->state.environment, nullptr);
        BuildModel(built->state, built->form);
    } catch (const Error& e) {
        built->error = e.what();
    }
    return built;
}

TEST(FormModel, BuildsEverythingFromACompleteSection) {
    const auto built = Build(CompleteSection());
    ASSERT_EQ(built->error, "");
    const LauncherState& s = built->state;
    EXPECT_EQ(s.ActionCount, 2);
    ASSERT_EQ(s.ActionCatalogue.size(), 2u);
    EXPECT_EQ(s.ActionCatalogue[0].Action, "a1");
    EXPECT_TRUE(s.ActionCatalogue[0].Command);
    EXPECT_EQ(s.ActionCatalogue[0].DiskVerifyFile, "f1");
    EXPECT_FALSE(s.ActionCatalogue[1].Command);
    // The catalogue and the launch list are separate: filling the first must not fill the second.
    EXPECT_TRUE(s.LaunchList.empty());  // slots come when the component page is opened
    EXPECT_EQ(s.CurrentDiscName, "Product X disc");
    EXPECT_EQ(s.FirstDiscName, "Product X disc");
    EXPECT_EQ(s.CancelButtonText, "Cancel");
    // The log is compared as a whole, so order matters as well as content: the caption comes
    // first, then height before width for each of the five pages 0 to 4, then the dialog texts.
    const std::vector<std::string> expectedLog = {"caption Product X Setup",
                                                  "height 0 400",
                                                  "width 0 600",
                                                  "height 1 400",
                                                  "width 1 600",
                                                  "height 2 400",
                                                  "width 2 600",
                                                  "height 3 400",
                                                  "width 3 600",
                                                  "height 4 400",
                                                  "width 4 600",
                                                  "dialog-title Choose",
                                                  "comp-info Info"};
    EXPECT_EQ(built->form.log, expectedLog);
    EXPECT_EQ(built->form.install.fitText, "Install");
    EXPECT_EQ(built->form.cancel.caption, "Back");
    const RecordedButton& first = built->form.menu[0];
    EXPECT_EQ(first.fitText, "Documentation");  // every menu button is as wide as the longest text
    EXPECT_EQ(first.caption, "Go 1");
    EXPECT_EQ(first.hint, "tip1");
    // Caption and hint are held twice, on the form's button and in the state's menu item, and both
    // copies must agree.
    const LaunchItem& item = built->state.MenuItems[0];
    EXPECT_EQ(item.ButtonAction, "act1");
    EXPECT_EQ(item.ButtonDiskVerifyFile, "file1");
    EXPECT_FALSE(item.ButtonCommand);
    EXPECT_EQ(item.Caption, "Go 1");
    EXPECT_EQ(item.Hint, "tip1");
    EXPECT_EQ(built->state.ApplicationTitle, "Product X Setup");
    // Button 1 was given the top 100 + 20 * 1.
    EXPECT_EQ(first.top, 120);
    EXPECT_EQ(first.highlight, 0xFF0000);
    EXPECT_EQ(first.color, 0x980000);
    EXPECT_FALSE(first.hidden);
    // Index 3 is Button4, the first one without a text.
    EXPECT_TRUE(built->form.menu[3].hidden);
    EXPECT_EQ(built->form.pictures.at(1), "main picture");
    EXPECT_EQ(built->form.pictures.at(2), "second picture");
}

TEST(FormModel, ButtonWithoutTextIsHiddenAndCarriesNothing) {
    auto keys = CompleteSection();
    keys["Button3Text"] = "";
    // A real action is supplied so that the empty ButtonAction below proves it was dropped, not
    // merely absent.
    keys["Button3Action"] = "Action1";
    const auto built = Build(keys);
    const RecordedButton& third = built->form.menu[2];
    EXPECT_TRUE(third.hidden);
    EXPECT_EQ(built->state.MenuItems[2].ButtonAction, "");
    EXPECT_EQ(third.hint, "");
    EXPECT_EQ(third.left, 18);  // position and colour are still read
    EXPECT_EQ(third.color, 0x980000);
}

// Command flags are numbers in the user's notation: "0,5" is true in German, "0.5" is no boolean.
TEST(FormModel, CommandFlagsTakeTheUsersDecimalSeparator) {
    auto keys = CompleteSection();
    keys["Command1"] = "0,5";
    keys["Command2"] = "0,0";
    const auto german = Build(keys, ',');
    ASSERT_EQ(german->error, "");
    EXPECT_TRUE(german->state.ActionCatalogue[0].Command);
    EXPECT_FALSE(german->state.ActionCatalogue[1].Command);
    // Both flags are unreadable with '.', but the first entry is converted first, so the message
    // names 0,5 and not 0,0.
    EXPECT_EQ(Build(keys, '.')->error, "'0,5' is not a valid boolean value");
}

TEST(FormModel, ColourNames) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Names match in any case, and other text is read as an integer. The last row shows the wrap
    // to signed: 0x8000000F is 2147483663, and subtracting 4294967296 gives -2147483633.
    const Case cases[] = {{"black", -1},
                          {"BLACK", -1},
                          {"blue", 0x980000},
                          {"Gray", 0x626262},
                          {"$00FF00", 0xFF00},
                          {"16711680", 0xFF0000},
                          {"-2147483633", static_cast<std::int32_t>(0x8000000F)}};
    for (const Case& c : cases) EXPECT_EQ(ButtonColorValue(c.text), c.value) << c.text;
    EXPECT_THROW(ButtonColorValue("grey"), Error);
    EXPECT_THROW(ButtonColorValue(""), Error);
}

// Each broken key stops the build there; what was set before it stays set.
TEST(FormModel, FailureLeavesEverythingBeforeItInPlace) {
    // One broken configuration: the edits to the complete section, the exact message expected, and
    // a look at the partial result. An empty error means the build must succeed. The check may be
    // null when the message alone matters; it is a plain function pointer, so its lambdas cannot
    // capture and get everything from Built.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> changes;  // value "<erase>" removes the key
        const char* error;
        void (*check)(const Built&);
    };
    const Case cases[] = {
        {"ActionTotal missing",
         {{"ActionTotal", "<erase>"}},
         "'' is not a valid integer value",
         [](const Built& b) {
             // An empty log shows that ActionTotal is converted before anything is sent to the
             // form.
             EXPECT_TRUE(b.form.log.empty());
             EXPECT_EQ(b.state.CurrentDiscName, "");
         }},
        {"ActionTotal negative",
         {{"ActionTotal", "-1"}},
         "Range check error",
         [](const Built& b) { EXPECT_TRUE(b.state.ActionCatalogue.empty()); }},
        {"ActionTotal zero",
         {{"ActionTotal", "0"}, {"Command1", "<erase>"}},
         "",
         [](const Built& b) {
             // With a count of zero no entry is read, so the missing Command1 does no harm and the
             // build goes on to load both pictures.
             EXPECT_TRUE(b.state.ActionCatalogue.empty());
             EXPECT_EQ(b.form.pictures.size(), 2u);
         }},
        {"ImageSizeHeight missing",
         {{"ImageSizeHeight", "<erase>"}},
         "'' is not a valid integer value",
         [](const Built& b) {
             EXPECT_EQ(b.form.log, (std::vector<std::string>{"caption Product X Setup"}));
             EXPECT_EQ(b.state.ApplicationTitle, "Product X Setup");
             EXPECT_EQ(b.state.CurrentDiscName, "Product X disc");
         }},
        {"ImageSizeWidth bad",
         {{"ImageSizeWidth", "600px"}},
         "'600px' is not a valid integer value",
         [](const Built& b) { EXPECT_EQ(b.form.log.back(), "height 0 400"); }},
        {"Button7Left with a unit",
         {{"Button7Left", "18px"}},
         "'18px' is not a valid integer value",
         [](const Built& b) {
             EXPECT_EQ(b.form.menu[5].color, 0x980000);
             // The value -999 marks a field the model never set. Button 7 already has its width
             // fitted, so fitting comes before the position is read.
             EXPECT_EQ(b.form.menu[6].left, -999);
             EXPECT_EQ(b.form.menu[6].fitText, "Documentation");
         }},
        {"Button5Color missing",
         {{"Button5Color", "<erase>"}},
         "'' is not a valid integer value",
         [](const Built& b) {
             EXPECT_EQ(b.form.menu[3].color, 0x980000);
             const RecordedButton& fifth = b.form.menu[4];
             EXPECT_EQ(fifth.top, 200);
             // The highlight is set although the colour text is missing, so it does not depend on
             // that key.
             EXPECT_EQ(fifth.highlight, 0xFF0000);
             EXPECT_EQ(fifth.color, -999);  // design colour kept
             EXPECT_FALSE(fifth.hidden);    // design visibility kept, although it has no text
             // Button 6 is untouched, which shows that buttons are finished one at a time and not
             // in one pass per property.
             EXPECT_EQ(b.form.menu[5].fitText, "<none>");
             EXPECT_TRUE(b.state.ActionCatalogue.empty());  // the catalogue was never reached
             EXPECT_TRUE(b.form.pictures.empty());
             EXPECT_TRUE(b.state.config.InstallJar.IsOpen());
         }},
        {"Button2Color grey", {{"Button2Color", "grey"}}, "'grey' is not a valid integer value", nullptr},
        {"Command2 missing",
         {{"Command2", "<erase>"}},
         "'' is not a valid boolean value",
         [](const Built& b) {
             EXPECT_EQ(b.state.ActionCatalogue[0].DiskVerifyFile, "f1");
             // The description of entry 2 is stored before its command flag is converted, so the
             // failing entry stays in the catalogue partly filled.
             EXPECT_EQ(b.state.ActionCatalogue[1].Description, "d2");
             EXPECT_TRUE(b.form.pictures.empty());
         }},
        {"Command1 yes", {{"Command1", "yes"}}, "'yes' is not a valid boolean value", nullptr},
        // The catalogue grows entry by entry: a huge count fails at its first gap, allocating
        // nothing for the entries it never reached.
        {"ActionTotal 100000000",
         {{"ActionTotal", "100000000"}},
         "'' is not a valid boolean value",
         [](const Built& b) {
             EXPECT_EQ(b.state.ActionCount, 100000000);
             // Entries 1 and 2 are complete. The third is appended before its missing Command3 is
             // refused, which makes three. The capacity limit would catch a reserve based on the
             // count.
             EXPECT_EQ(b.state.ActionCatalogue.size(), 3u);
             EXPECT_LT(b.state.ActionCatalogue.capacity(), 1000u);
             EXPECT_TRUE(b.state.LaunchList.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto keys = CompleteSection();
        for (const auto& [key, value] : c.changes) {
            // Removing a key and setting it to empty text are different edits, though a missing
            // key also reads as empty text, hence the '' in the expected messages.
            if (value == "<erase>") keys.erase(key);
            else keys[key] = value;
        }
        const auto built = Build(keys);
        EXPECT_EQ(built->error, c.error);
        if (c.check) c.check(*built);
    }
}

// Every key the table gives a reader stops the model when its text is refused, with the
// reader's message: the model converts its keys as the table says.
TEST(FormModel, EachConvertedKeyOfTheTableStopsTheModelWhenRefused) {
    for (const ConfigKey& row : ConfigKeys()) {
        // Rows without a reader are plain text that no conversion can refuse, so they are skipped.
        if (row.read == nullptr) continue;
        const std::string key = KeyName(row.key, 1);
        auto keys = CompleteSection();
        keys[key] = "nonsense";
        const auto built = Build(keys);
        // Searches for the part that the integer and boolean messages share, since the table mixes
        // both kinds of reader.
        EXPECT_NE(built->error.find("'nonsense' is not a valid"), std::string::npos) << key << ": " << built->error;
    }
}

TEST(FormModel, TitleMissingGivesALeadingBlank) {
    auto keys = CompleteSection();
    keys.erase("Title");
    // The suffix is added without looking at the title, so an absent one is no error and leaves
    // just the suffix with its blank.
    EXPECT_EQ(Build(keys)->state.CurrentDiscName, " disc");
}

}  // namespace
}  // namespace autorun
