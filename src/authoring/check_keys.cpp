#include "authoring/check_keys.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "config/conversions.h"
#include "launcher/form_model.h"
#include "platform/error.h"
#include "platform/text/codepage.h"
#include "platform/text/text_ops.h"

namespace autorun {

namespace {

// Beyond this many catalogue actions the keys are not checked one by one.
constexpr std::int32_t kMaxCheckedActions = 999;

const char* const kFixedKeys[] = {
    "ActionTotal", "Title", "LauncherTitle", "ImageSizeHeight", "ImageSizeWidth", "InstallDialiogInstallButton",
    "InstallDialiogCancelButton", "InstallDialiogTitle", "InstallDialiogComponentInfo", "OKButtonText",
    "RetryButtonText", "CancelButtonText", "MainImage", "SecondImage", "RegKey", "AdditionalActionTitle",
    "DiskChangeTitle", "InstallInsertMsg1", "InstallInsertMsg2", "FileNotFoundDiskPromptTitle",
    "FileNotFoundDiskText", "InstallProgressMessage"};
const char* const kButtonKeys[] = {"Text", "ToolTip", "Action", "DiskVerifyFile", "Left", "Top", "Color"};
const char* const kCatalogueKeys[] = {"Action", "Text", "Description", "Command", "DiskVerifyFile"};

// Reports the Error a conversion throws, with the launcher's message and what would be accepted.
void Attempt(const EntryUnderCheck& entry, Findings& findings, const std::string& key, const std::function<void()>& convert,
             const std::string& accepted = std::string()) {
    try {
        convert();
    } catch (const Error& e) {
        findings.Add(entry.Where(key), Severity::Error, entry.Shown(e.what()) + accepted);
    }
}

void CheckMenuButton(EntryUnderCheck& entry, Findings& findings, int number) {
    LauncherState& state = *entry.state;
    const std::string prefix = "Button" + std::to_string(number);
    const std::string text = state.Text(prefix + "Text");
    const auto ifText = [&](const char* key) { return text.empty() ? std::string() : state.Text(prefix + key); };
    state.MenuItems.at(static_cast<std::size_t>(number - 1)) =
        LaunchItem{ifText("Action"), false, ifText("DiskVerifyFile"), text, ifText("ToolTip")};
    for (const char* key : {"Left", "Top"}) {
        Attempt(entry, findings, prefix + key, [&] { StrToInt(state.Text(prefix + key)); });
    }
    Attempt(entry, findings, prefix + "Color", [&] { ButtonColorValue(state.Text(prefix + "Color")); },
            " (the launcher takes the names black, blue and gray, or a number)");
}

void CheckCatalogue(EntryUnderCheck& entry, Findings& findings) {
    LauncherState& state = *entry.state;
    state.ActionCatalogue.assign(static_cast<std::size_t>(state.ActionCount), CatalogueAction{});
    state.LaunchList.assign(static_cast<std::size_t>(state.ActionCount), LaunchAct{});
    for (std::int32_t n = 1; n <= state.ActionCount; ++n) {
        const std::string number = std::to_string(n);
        CatalogueAction& action = state.ActionCatalogue[static_cast<std::size_t>(n - 1)];
        action.Action = state.Text("Action" + number);
        action.Text = state.Text("Text" + number);
        action.Description = state.Text("Description" + number);
        action.DiskVerifyFile = state.Text("DiskVerifyFile" + number);
        Attempt(entry, findings, "Command" + number, [&] {
            action.Command = StrToBool(state.Text("Command" + number), state.cp(), state.environment.decimalSeparator);
        });
    }
}

// The keys the launcher reads whatever ActionTotal says: the window's and the menu buttons'.
const std::set<std::string>& FixedKeysRead() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> made(std::begin(kFixedKeys), std::end(kFixedKeys));
        for (int i = 1; i <= kMenuButtonCount; ++i) {
            for (const char* key : kButtonKeys) made.insert("Button" + std::to_string(i) + key);
        }
        return made;
    }();
    return keys;
}

// The number of a catalogue key ("Text12": 12, as the launcher writes it: no leading zero), or 0.
std::int64_t CatalogueNumber(const std::string& key) {
    for (const char* name : kCatalogueKeys) {
        const std::string prefix = name;
        if (key.size() <= prefix.size() || key.size() > prefix.size() + 9 || key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = key.substr(prefix.size());
        if (digits[0] == '0' || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        return std::stoll(digits);
    }
    return 0;
}

// True for a key the launcher reads with this ActionTotal, without listing the catalogue's keys.
bool IsKeyRead(const std::string& key, std::int32_t actionCount) {
    if (FixedKeysRead().count(key)) return true;
    const std::int64_t number = CatalogueNumber(key);
    return number >= 1 && number <= actionCount;
}

// Each key the launcher reads with this ActionTotal, in turn.
void ForEachKeyRead(std::int32_t actionCount, const std::function<void(const std::string&)>& visit) {
    for (const std::string& key : FixedKeysRead()) visit(key);
    for (std::int32_t n = 1; n <= actionCount; ++n) {
        for (const char* key : kCatalogueKeys) visit(key + std::to_string(n));
    }
}

// Edits between two keys, ASCII letters compared ignoring case.
std::size_t Distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

// How far a key may be from a known one to be taken for a misspelling of it.
std::size_t Tolerance(const std::string& key) { return std::max<std::size_t>(2, key.size() / 4); }

// The known key nearest to `key`, when one lies within its tolerance (else *distance is npos).
// A key longer or shorter than a candidate by more than the tolerance is that far from it at
// least, so only keys of a plausible length are compared: a 4 MiB key costs nothing.
std::string Nearest(const std::string& key, std::int32_t actionCount, std::size_t* distance) {
    std::string best;
    *distance = std::string::npos;
    const std::size_t tolerance = Tolerance(key);
    ForEachKeyRead(actionCount, [&](const std::string& candidate) {
        const std::size_t apart = key.size() > candidate.size() ? key.size() - candidate.size() : candidate.size() - key.size();
        if (apart > tolerance) return;
        const std::size_t d = Distance(key, candidate);
        if (d < *distance || (d == *distance && candidate < best)) {
            *distance = d;
            best = candidate;
        }
    });
    return best;
}

// "Action7" with ActionTotal 5: a catalogue key past the catalogue's end.
bool IsCatalogueKeyBeyond(const std::string& key, std::int32_t actionCount) {
    for (const char* name : kCatalogueKeys) {
        const std::string prefix = name;
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = key.substr(prefix.size());
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        return std::stol(digits) > actionCount;
    }
    return false;
}

std::string UnreadMessage(const std::string& key, std::int32_t actionCount, bool suggest) {
    if (IsCatalogueKeyBeyond(key, actionCount)) {
        return "never read: ActionTotal is " + std::to_string(actionCount);
    }
    std::size_t distance = std::string::npos;
    const std::string nearest = suggest ? Nearest(key, actionCount, &distance) : std::string();
    if (distance == 0) return "never read: keys are case-sensitive, the launcher reads " + nearest;
    if (distance <= Tolerance(key)) return "never read by the launcher; did you mean " + nearest + "?";
    return "never read by the launcher";
}

// Valid UTF-8 with at least one character beyond ASCII.
bool LooksLikeUtf8(const std::string& text) {
    bool multiByte = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        multiByte = multiByte || length > 1;
        i += length;
    }
    return multiByte;
}

}  // namespace

void CheckValues(EntryUnderCheck& entry, Findings& findings) {
    LauncherState& state = *entry.state;
    state.ActionCount = 0;
    Attempt(entry, findings, "ActionTotal", [&] {
        const std::int32_t count = StrToInt(state.Text("ActionTotal"));
        if (count < 0) throw Error("Range check error");
        state.ActionCount = count;
    });
    if (state.ActionCount > kMaxCheckedActions) {
        findings.Add(entry.Where("ActionTotal"), Severity::Warning,
                     "only the first " + std::to_string(kMaxCheckedActions) + " catalogue actions are checked");
        state.ActionCount = kMaxCheckedActions;
    }
    for (const char* key : {"ImageSizeHeight", "ImageSizeWidth"}) {
        Attempt(entry, findings, key, [&] { StrToInt(state.Text(key)); });
    }
    for (int number = 1; number <= kMenuButtonCount; ++number) CheckMenuButton(entry, findings, number);
    CheckCatalogue(entry, findings);
}

void CheckKeyNames(const EntryUnderCheck& entry, Findings& findings, std::size_t& suggestions) {
    const std::int32_t actionCount = entry.state->ActionCount;
    std::set<std::string> reported;
    for (const THashItem* added : entry.state->config.addedItems) {
        const std::string& key = added->KeyText;
        if (key.empty() || IsKeyRead(key, actionCount) || !reported.insert(key).second) continue;
        const bool suggest = suggestions > 0 && !IsCatalogueKeyBeyond(key, actionCount);
        if (suggest) --suggestions;
        findings.Add(entry.Where(entry.Shown(key)), Severity::Warning, UnreadMessage(key, actionCount, suggest));
    }
}

void CheckEncoding(const EntryUnderCheck& entry, Findings& findings) {
    if (entry.cp() == kCodePageUtf8) return;
    std::set<std::string> reported;
    for (const THashItem* added : entry.state->config.addedItems) {
        const std::string& key = added->KeyText;
        // The item's own value is the key's (the table holds each key's last value): no lookup,
        // which costs a bucket's length in the launcher's table of 256 buckets.
        if (!reported.insert(key).second || !LooksLikeUtf8(Utf16ToAnsi(added->ValueText, entry.cp()))) continue;
        findings.Add(entry.Where(key), Severity::Warning,
                     "the text looks like UTF-8, but this entry is read in code page " + std::to_string(entry.cp()) +
                         ": save it in that code page (or start the launcher with AUTORUN_CODEPAGE=65001)");
    }
}

bool IsPlatformKey(const std::string& key) {
    const auto numbered = [&](const std::string& prefix, const std::string& suffix) {
        if (key.size() <= prefix.size() + suffix.size()) return false;
        if (key.compare(0, prefix.size(), prefix) != 0) return false;
        if (key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
        const std::string digits = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
        return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (const char* name : {"Action", "DiskVerifyFile", "ToolTip"}) {
        if (numbered("Button", name)) return true;
    }
    for (const char* name : {"Action", "Command", "DiskVerifyFile", "Description"}) {
        if (numbered(name, "")) return true;
    }
    return false;
}

}  // namespace autorun
