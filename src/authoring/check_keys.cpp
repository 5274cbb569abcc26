#include "authoring/check_keys.h"

#include <algorithm>
#include <functional>
#include <set>

#include "authoring/nearest_name.h"
#include "config/conversions.h"
#include "launcher/form_model.h"
#include "platform/error.h"
#include "platform/text/codepage.h"
#include "platform/text/text_ops.h"
#include "view/placement.h"

namespace autorun {

namespace {

bool IsCatalogueRow(const ConfigKey& row) { return row.family == KeyFamily::Catalogue; }

// Reports the Error a conversion throws, with the launcher's message and what would be accepted.
void Attempt(const EntryUnderCheck& entry, Findings& findings, const std::string& key,
             const std::function<void()>& convert, const std::string& accepted = std::string()) {
    try {
        convert();
    } catch (const Error& e) {
        findings.Add(entry.Where(key), Severity::Error, entry.Shown(e.what()) + accepted);
    }
}

// Converts each key of one family (and number) that the launcher converts, as it does; `use`
// gets each value that converts.
void ConvertFamily(EntryUnderCheck& entry, Findings& findings, KeyFamily family, int number,
                   const std::function<void(const ConfigKey&, std::int32_t)>& use) {
    const LauncherState& state = *entry.state;
    const NumberFormat format{state.cp(), state.environment.decimalSeparator};
    for (const ConfigKey& row : ConfigKeys()) {
        if (row.family != family || row.read == nullptr) continue;
        const std::string key = KeyName(row.key, number);
        Attempt(
            entry, findings, key, [&] { use(row, row.read(state.Text(key), format)); }, row.accepted);
    }
}

// The catalogue's numbers converted as the launcher converts them; the actions themselves are
// read where they are checked (CheckedCatalogueAction).
void CheckCatalogue(EntryUnderCheck& entry, Findings& findings) {
    for (std::int32_t n = 1; n <= entry.state->ActionCount; ++n)
        ConvertFamily(entry, findings, KeyFamily::Catalogue, n, [](const ConfigKey&, std::int32_t) {});
}

// The keys the launcher reads whatever ActionTotal says: the window's and the menu buttons'.
const std::set<std::string>& FixedKeysRead() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> made;
        for (const ConfigKey& row : ConfigKeys()) {
            if (row.family == KeyFamily::Window) made.insert(row.name);
            if (row.family != KeyFamily::MenuButton) continue;
            for (int i = 1; i <= kMenuButtonCount; ++i) made.insert(KeyName(row.key, i));
        }
        return made;
    }();
    return keys;
}

// The number of a catalogue key ("Text12": 12, as the launcher writes it: no leading zero), or 0.
std::int64_t CatalogueNumber(const std::string& key) {
    for (const ConfigKey& row : ConfigKeys()) {
        if (!IsCatalogueRow(row)) continue;
        const std::string prefix = row.name;
        if (key.size() <= prefix.size() || key.size() > prefix.size() + 9 || key.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = key.substr(prefix.size());
        if (digits[0] == '0' || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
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
        for (const ConfigKey& row : ConfigKeys()) {
            if (IsCatalogueRow(row)) visit(KeyName(row.key, n));
        }
    }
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
        const std::size_t apart =
            key.size() > candidate.size() ? key.size() - candidate.size() : candidate.size() - key.size();
        if (apart > tolerance) return;
        const std::size_t d = EditDistance(key, candidate);
        if (d < *distance || (d == *distance && candidate < best)) {
            *distance = d;
            best = candidate;
        }
    });
    return best;
}

// "Action7" with ActionTotal 5: a catalogue key past the catalogue's end.
bool IsCatalogueKeyBeyond(const std::string& key, std::int32_t actionCount) {
    for (const ConfigKey& row : ConfigKeys()) {
        if (!IsCatalogueRow(row)) continue;
        const std::string prefix = row.name;
        if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = key.substr(prefix.size());
        if (digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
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
        std::size_t length = byte < 0x80           ? 1
                             : (byte >> 5) == 0x6  ? 2
                             : (byte >> 4) == 0xE  ? 3
                             : (byte >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        multiByte = multiByte || length > 1;
        i += length;
    }
    return multiByte;
}

// The launcher keeps its window between 1 pixel and four screens (never beyond 32767 pixels).
void CheckWindowSide(const EntryUnderCheck& entry, Findings& findings, const char* key, std::int32_t side) {
    constexpr int kSmallScreen = 1024;
    if (side >= 1 && side <= LargestWindowSide(kSmallScreen)) return;
    const std::string rule = "the launcher keeps its window between 1 pixel and four times the screen (at most " +
                             std::to_string(kLargestWindowSide) + " pixels)";
    findings.Add(entry.Where(key), Severity::Warning,
                 std::to_string(side) + " pixels: " + rule +
                     (side < 1 ? ""
                               : ", so on a screen of " + std::to_string(kSmallScreen) + " pixels it is cut to " +
                                     std::to_string(SaneWindowSide(side, kSmallScreen))));
}

}  // namespace

namespace {

NumberFormat FormatOf(const LauncherState& state) { return {state.cp(), state.environment.decimalSeparator}; }

}  // namespace

std::int32_t CheckedActionCount(const LauncherState& state) {
    try {
        return std::min(ReadCount(state.Text(KeyName(Key::ActionTotal)), FormatOf(state)), kMaxCheckedActions);
    } catch (const Error&) {
        return 0;
    }
}

CatalogueAction CheckedCatalogueAction(const LauncherState& state, std::int32_t number) {
    CatalogueAction action;
    const auto text = [&](Key key) { return state.Text(KeyName(key, number)); };
    action.Action = text(Key::Action);
    action.Text = text(Key::Text);
    action.Description = text(Key::Description);
    action.DiskVerifyFile = text(Key::DiskVerifyFile);
    try {
        action.Command = ReadFlag(text(Key::Command), FormatOf(state)) != 0;
    } catch (const Error&) {
        // reported by CheckValues
    }
    return action;
}

void CheckValues(EntryUnderCheck& entry, Findings& findings) {
    LauncherState& state = *entry.state;
    state.ActionCount = 0;
    ConvertFamily(entry, findings, KeyFamily::Window, 0, [&](const ConfigKey& row, std::int32_t value) {
        if (row.kind == KeyKind::Side) CheckWindowSide(entry, findings, row.name, value);
        if (row.kind != KeyKind::Count) return;
        state.ActionCount = std::min(value, kMaxCheckedActions);
        if (value <= kMaxCheckedActions) return;
        findings.Add(entry.Where(row.name), Severity::Warning,
                     "only the first " + std::to_string(kMaxCheckedActions) + " catalogue actions are checked");
    });
    for (int number = 1; number <= kMenuButtonCount; ++number)
        ConvertFamily(entry, findings, KeyFamily::MenuButton, number, [](const ConfigKey&, std::int32_t) {});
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

std::vector<std::string> KeyNamesRead() {
    std::vector<std::string> names;
    for (const ConfigKey& row : ConfigKeys()) names.push_back(KeyPattern(row));
    return names;
}

bool IsPlatformKey(const std::string& key) {
    const auto numbered = [&](const std::string& prefix, const std::string& suffix) {
        if (key.size() <= prefix.size() + suffix.size()) return false;
        if (key.compare(0, prefix.size(), prefix) != 0) return false;
        if (key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
        const std::string digits = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
        return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (const ConfigKey& row : ConfigKeys()) {
        if (!row.perSystem) continue;
        if (row.family == KeyFamily::MenuButton && numbered("Button", row.name)) return true;
        if (row.family == KeyFamily::Catalogue && numbered(row.name, "")) return true;
    }
    return false;
}

}  // namespace autorun
