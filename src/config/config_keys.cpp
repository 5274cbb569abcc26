/*
 * Holds the table of configuration keys, with the function that turns each numeric key's text into
 * a number, and spells the keys' names. KeyRow uses a Key's value as the index of its row, and
 * KeyName and KeyPattern place the number as the row's family asks. The Read functions share one
 * signature so that rows can point to them.
 */
#include "config/config_keys.h"

#include "config/conversions.h"
#include "platform/error.h"
#include "platform/text/text_ops.h"

namespace autorun {

namespace {

constexpr auto W = KeyFamily::Window;
constexpr auto B = KeyFamily::MenuButton;
constexpr auto C = KeyFamily::Catalogue;

const char* const kColorNames = " (the launcher takes the names black, blue and gray, or a number)";

// A text key; `perSystem` for the actions, commands, verification files and tooltips (the
// catalogue's descriptions are its tooltips).
ConfigKey TextKey(Key key, const char* name, KeyFamily family, bool perSystem = false) {
    // The null stands where other rows have their Read function: test it before calling.
    return {key, name, family, KeyKind::Text, nullptr, "", perSystem};
}

}  // namespace

// The format is unused here; the parameter only fits the signature the table needs.
std::int32_t ReadInteger(const std::string& text, const NumberFormat&) { return StrToInt(text); }

std::int32_t ReadCount(const std::string& text, const NumberFormat& format) {
    const std::int32_t count = ReadInteger(text, format);
    // Zero passes: only a negative number is refused as a count.
    if (count < 0) throw Error("Range check error");
    return count;
}

std::int32_t ReadColor(const std::string& text, const NumberFormat&) { return ButtonColorValue(text); }

std::int32_t ReadFlag(const std::string& text, const NumberFormat& format) {
    // Gives 1 or 0 so that a flag fits the same integer result as the other readers.
    return StrToBool(text, format.cp, format.decimalSeparator) ? 1 : 0;
}

// Names match in any ASCII case: "Blue" is lowered to "blue" and gives 0x980000. Other text goes
// to StrToInt as it was written.
std::int32_t ButtonColorValue(const std::string& text) {
    const std::string name = AsciiLower(text);
    if (name == "black") return -1;
    if (name == "blue") return 0x980000;
    if (name == "gray") return 0x626262;
    return StrToInt(text);
}

const std::vector<ConfigKey>& ConfigKeys() {
    // Rows must stand in the order of the Key enumeration, so a new key goes to the same place in
    // both. The table is built at the first call and kept until the program ends, so references to
    // its rows stay valid.
    static const std::vector<ConfigKey> keys = {
        {Key::ActionTotal, "ActionTotal", W, KeyKind::Count, ReadCount, "", false},
        TextKey(Key::Title, "Title", W),
        TextKey(Key::LauncherTitle, "LauncherTitle", W),
        {Key::ImageSizeHeight, "ImageSizeHeight", W, KeyKind::Side, ReadInteger, "", false},
        {Key::ImageSizeWidth, "ImageSizeWidth", W, KeyKind::Side, ReadInteger, "", false},
        TextKey(Key::InstallDialiogInstallButton, "InstallDialiogInstallButton", W),
        TextKey(Key::InstallDialiogCancelButton, "InstallDialiogCancelButton", W),
        TextKey(Key::InstallDialiogTitle, "InstallDialiogTitle", W),
        TextKey(Key::InstallDialiogComponentInfo, "InstallDialiogComponentInfo", W),
        TextKey(Key::OKButtonText, "OKButtonText", W),
        TextKey(Key::RetryButtonText, "RetryButtonText", W),
        TextKey(Key::CancelButtonText, "CancelButtonText", W),
        TextKey(Key::ButtonText, "Text", B),
        TextKey(Key::ButtonToolTip, "ToolTip", B, true),
        TextKey(Key::ButtonAction, "Action", B, true),
        TextKey(Key::ButtonDiskVerifyFile, "DiskVerifyFile", B, true),
        {Key::ButtonLeft, "Left", B, KeyKind::Integer, ReadInteger, "", false},
        {Key::ButtonTop, "Top", B, KeyKind::Integer, ReadInteger, "", false},
        {Key::ButtonColor, "Color", B, KeyKind::Color, ReadColor, kColorNames, false},
        TextKey(Key::Action, "Action", C, true),
        TextKey(Key::Text, "Text", C),
        TextKey(Key::Description, "Description", C, true),
        {Key::Command, "Command", C, KeyKind::Flag, ReadFlag, "", true},
        TextKey(Key::DiskVerifyFile, "DiskVerifyFile", C, true),
        TextKey(Key::MainImage, "MainImage", W),
        TextKey(Key::SecondImage, "SecondImage", W),
        TextKey(Key::RegKey, "RegKey", W),
        TextKey(Key::AdditionalActionTitle, "AdditionalActionTitle", W),
        TextKey(Key::DiskChangeTitle, "DiskChangeTitle", W),
        TextKey(Key::InstallInsertMsg1, "InstallInsertMsg1", W),
        TextKey(Key::InstallInsertMsg2, "InstallInsertMsg2", W),
        TextKey(Key::FileNotFoundDiskPromptTitle, "FileNotFoundDiskPromptTitle", W),
        TextKey(Key::FileNotFoundDiskText, "FileNotFoundDiskText", W),
        TextKey(Key::InstallProgressMessage, "InstallProgressMessage", W),
    };
    return keys;
}

const ConfigKey& KeyRow(Key key) {
    // at() throws for a Key beyond the last row; the comparison below catches a misplaced row,
    // which would otherwise give one key the name and reader of another.
    const ConfigKey& row = ConfigKeys().at(static_cast<std::size_t>(key));
    if (row.key != key) throw Error("the key table is out of order");
    return row;
}

// With number 3, ButtonText gives "Button3Text" and Text gives "Text3", so the two families can
// share row names such as "Action" without clashing. Window keys ignore the number: Title stays
// "Title".
std::string KeyName(Key key, int number) {
    const ConfigKey& row = KeyRow(key);
    switch (row.family) {
        case KeyFamily::MenuButton: return "Button" + std::to_string(number) + row.name;
        case KeyFamily::Catalogue: return row.name + std::to_string(number);
        case KeyFamily::Window: break;
    }
    return row.name;
}

// Gives the key's shape with a placeholder for the number. It must place it where KeyName does, so
// change the two together.
std::string KeyPattern(const ConfigKey& row) {
    switch (row.family) {
        case KeyFamily::MenuButton: return std::string("Button<i>") + row.name;
        case KeyFamily::Catalogue: return std::string(row.name) + "<n>";
        case KeyFamily::Window: break;
    }
    return row.name;
}

}  // namespace autorun
