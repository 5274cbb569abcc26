#include "config/config_loader.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/entry_limits.h"
#include "config/properties_section.h"
#include "config/properties_text.h"
#include "platform/files.h"
#include "platform/text/languages.h"
#include "platform/text/locale.h"
#include "platform/registry/profile_ini.h"
#include "platform/process/command_line.h"
#include "platform/text/text_ops.h"

namespace autorun {

LoaderEnvironment LoaderEnvironment::FromProcess() {
    LoaderEnvironment environment;
    environment.language = ThreadPrimaryLanguage();
    environment.codePage = AnsiCodePage();
    environment.explorerCommand = PlatformExplorerCommand();
    environment.decimalSeparator = UserDecimalSeparator();
    environment.system = ThisHostSystem();
    return environment;
}

LanguageChoice ChooseLanguage(std::uint16_t language) {
    const Language& chosen = LanguageOfNumber(language);
    return {chosen.suffix, chosen.charset};
}

namespace {

// The entries that may serve the chosen language, in the order they are tried: for the user's
// suffix, then for the default language's, the Linux entry (on Linux) before the Windows one.
std::vector<std::pair<HostSystem, std::string>> CandidateEntries(const std::string& suffix, HostSystem system) {
    std::vector<std::string> suffixes = {suffix};
    if (!suffix.empty()) suffixes.push_back(std::string());
    std::vector<std::pair<HostSystem, std::string>> candidates;
    for (const std::string& languageSuffix : suffixes) {
        if (system == HostSystem::Linux) candidates.emplace_back(HostSystem::Linux, languageSuffix);
        candidates.emplace_back(HostSystem::Windows, languageSuffix);
    }
    return candidates;
}

// The properties text of the chosen language. entryName and fallback name the entry read, also
// one that proved damaged; they stay unset when none was read: no archive is open (the first
// request throws), or no candidate is present (the text is then empty).
std::string ExtractProperties(LoadedConfig& config, HostSystem system) {
    for (const auto& [entrySystem, suffix] : CandidateEntries(config.LanguageSuffix, system)) {
        const std::string name = PropertiesEntryName(entrySystem, suffix);
        const auto found = [&] {
            config.entryName = name;
            config.fallback = suffix != config.LanguageSuffix;
        };
        std::optional<std::string> text;
        try {
            text = config.InstallJar.ExtractIfPresent(name, kPropertiesTextLimit);
        } catch (...) {
            if (config.InstallJar.IsOpen()) found();
            throw;
        }
        if (text) {
            found();
            return std::move(*text);
        }
    }
    return std::string();
}

}  // namespace

namespace {

using EntryVisit = std::function<void(std::string_view key, std::string_view value)>;

// Adds a section's entries to ConfigTable in order, each key (ignoring case) with the value of
// its last entry: one slot per distinct key. `forEachEntry` visits the entries, twice.
void AddEntries(LoadedConfig& config, CodePage cp, const std::function<void(const EntryVisit&)>& forEachEntry) {
    std::unordered_map<std::string, std::string_view> lastValues;
    std::size_t entries = 0;
    forEachEntry([&](std::string_view key, std::string_view value) {
        lastValues[AnsiUpper(key, cp)] = value;
        ++entries;
    });
    config.addedItems.reserve(config.addedItems.size() + entries);
    forEachEntry([&](std::string_view key, std::string_view) {
        const std::string_view value = lastValues.find(AnsiUpper(key, cp))->second;
        config.addedItems.push_back(&config.ConfigTable->Add(key, AnsiToUtf16(value, cp)));
        if (Contains(key, "Button") && Contains(key, "Text") && value.size() > config.LongestButtonText.size()) {
            config.LongestButtonText = std::string(value);
        }
    });
}

}  // namespace

void FillConfigTable(LoadedConfig& config, const std::string& propertiesBytes, CodePage cp) {
    config.ConfigTable = std::make_unique<THashMap>(kConfigTableBuckets);
    const std::optional<std::string_view> body = LastSectionBody(propertiesBytes, config.edition, cp);
    if (!body) return;
    AddEntries(config, cp, [&](const EntryVisit& visit) { ForEachEntry(*body, visit); });
}

void FillConfigTable(LoadedConfig& config, const IniSection* section, CodePage cp) {
    config.ConfigTable = std::make_unique<THashMap>(kConfigTableBuckets);
    if (section == nullptr) return;
    AddEntries(config, cp, [&](const EntryVisit& visit) {
        for (const IniEntry& entry : section->entries) visit(entry.key, entry.value);
    });
}

void GetConfig(LoadedConfig& config, const LoaderEnvironment& environment,
               const std::function<void(int charset)>& setCharset) {
    const CodePage cp = environment.codePage;
    config.ExplorerCommand = environment.explorerCommand;
    const std::string directory = ReturnCurrentDirectory(cp);
    config.edition =
        GetPrivateProfileString(ToFileSystemPath(directory + "\\autorun.inf", cp), "CONFIG", "SKU", "ENT", cp);
    config.InstallJar.Open(ToFileSystemPath(directory + "\\install.jar", cp));
    const LanguageChoice language = ChooseLanguage(environment.language);
    config.LanguageSuffix = language.suffix;
    config.charset = language.charset;
    if (setCharset) setCharset(language.charset);
    const std::string properties = ExtractProperties(config, environment.system);
    FillConfigTable(config, properties, cp);
}

std::string ConfigText(const LoadedConfig& config, const std::string& key, CodePage cp) {
    if (!config.ConfigTable) return std::string();
    return Utf16ToAnsi(config.ConfigTable->Get(key), cp);
}

}  // namespace autorun
