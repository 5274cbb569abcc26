#pragma once
// The configuration keys the launcher reads, once: each key's name, the family it belongs to
// (the window's own keys, the eleven menu buttons' "Button<i>..." keys, the catalogue's
// "...<n>" keys) and the kind of value it holds, which names its reader. The launcher's form
// model reads its keys through this table, and `autorun-disc check` lists, converts and
// recognises keys through it, so that a key the launcher reads is never called unread.
//
// A key the configuration leaves out reads as the empty text, whatever its kind: the empty
// text is every key's default (and an integer key without a value fails to convert).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/codepage.h"

namespace autorun {

// Every key, in the order the launcher first reads it.
enum class Key {
    ActionTotal,
    Title,
    LauncherTitle,
    ImageSizeHeight,
    ImageSizeWidth,
    InstallDialiogInstallButton,
    InstallDialiogCancelButton,
    InstallDialiogTitle,
    InstallDialiogComponentInfo,
    OKButtonText,
    RetryButtonText,
    CancelButtonText,
    ButtonText,
    ButtonToolTip,
    ButtonAction,
    ButtonDiskVerifyFile,
    ButtonLeft,
    ButtonTop,
    ButtonColor,
    Action,
    Text,
    Description,
    Command,
    DiskVerifyFile,
    MainImage,
    SecondImage,
    RegKey,
    AdditionalActionTitle,
    DiskChangeTitle,
    InstallInsertMsg1,
    InstallInsertMsg2,
    FileNotFoundDiskPromptTitle,
    FileNotFoundDiskText,
    InstallProgressMessage,
};

enum class KeyFamily {
    Window,      // one key: "Title"
    MenuButton,  // "Button" + i + name, for i from 1 to 11
    Catalogue,   // name + n, for n from 1 to ActionTotal
};

enum class KeyKind {
    Text,     // taken as it is
    Count,    // an integer, 0 or more (ActionTotal)
    Integer,  // an integer
    Side,     // an integer: one side of the window, in pixels
    Color,    // "black", "blue", "gray" (any case) or an integer
    Flag,     // a boolean: "true", "false" or a number (0 is false)
};

// How the user's numbers are written, for the readers of flags.
struct NumberFormat {
    CodePage cp = 1252;
    char decimalSeparator = '.';
};

struct ConfigKey {
    Key key;
    const char* name;  // the key's own part: "Left" of "Button3Left", "Action" of "Action12"
    KeyFamily family;
    KeyKind kind;
    // Converts the key's text as the launcher does: the value (a flag's as 0 or 1), or Error
    // with the launcher's message. Null for text keys, which take any text.
    std::int32_t (*read)(const std::string& text, const NumberFormat& format);
    const char* accepted;  // what the launcher takes, said after its message when it refuses ("" when it says enough)
    bool perSystem;        // a Linux entry may set it differently from its Windows sibling
};

// The table, in the order of Key.
const std::vector<ConfigKey>& ConfigKeys();
const ConfigKey& KeyRow(Key key);

// The key's name in the configuration: "Title", "Button3Left" (number 3), "Action12" (number 12).
// `number` is ignored for the window's keys.
std::string KeyName(Key key, int number = 0);

// The key's name with the place of its number written as "<i>" (menu buttons: "Button<i>Left")
// or "<n>" (the catalogue: "Action<n>").
std::string KeyPattern(const ConfigKey& row);

// The readers of the table's kinds. Each throws Error with the launcher's message.
std::int32_t ReadInteger(const std::string& text, const NumberFormat& format);
std::int32_t ReadCount(const std::string& text, const NumberFormat& format);  // "Range check error" below 0
std::int32_t ReadColor(const std::string& text, const NumberFormat& format);
std::int32_t ReadFlag(const std::string& text, const NumberFormat& format);  // 1 for true, 0 for false

// A button colour value: "black", "blue", "gray" (any case) or an integer.
std::int32_t ButtonColorValue(const std::string& text);

}  // namespace autorun
