#pragma once
// GetConfig: loads what the launcher knows about its disc. It reads the edition from
// autorun.inf, opens install.jar, picks the language, extracts that language's properties
// text and copies the edition's section into ConfigTable.
//
// One medium serves both systems: beside each launcher_windows<suffix>.properties entry it
// may hold a launcher_linux<suffix>.properties entry with the Linux actions. The language
// decides first, the system second: the Linux launcher reads the Linux entry of the chosen
// suffix when the archive holds it, else that suffix's Windows entry exactly as the
// Windows launcher does. The Windows launcher reads only Windows entries.
//
// A language without an entry of its own (on Linux: neither its Linux nor its Windows entry)
// reads the default language's entries the same way, so that a medium made with the default
// language only serves every user. The character set and the code page still follow the
// user's locale.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/archive_layout.h"
#include "config/hash_map.h"
#include "platform/host_system.h"
#include "platform/text/codepage.h"
#include "platform/zip/zip_reader.h"

namespace autorun {

constexpr std::int32_t kConfigTableBuckets = 256;

// What loading takes from the system, read once at program start.
struct LoaderEnvironment {
    std::uint16_t language = 9;             // primary language number (0 already read as 9)
    CodePage codePage = 1252;               // the ANSI code page
    std::string explorerCommand;            // the shell command standing for "explorer"
    char decimalSeparator = '.';            // of the user's numbers
    HostSystem system = HostSystem::Linux;  // whose properties entries to read

    static LoaderEnvironment FromProcess();
};

// Everything loading leaves behind, filled step by step: when a step fails, what the steps
// before it set stays set.
struct LoadedConfig {
    std::string ExplorerCommand;
    std::string edition;
    std::string LanguageSuffix;
    std::optional<int> charset;             // the character set handed to setCharset
    std::optional<std::string> entryName;   // the properties entry read (also one found damaged); unset when none was
    bool fallback = false;                  // entryName is the default language's, read in place of the user's
    std::unique_ptr<THashMap> ConfigTable;  // null when it was not created
    std::vector<const THashItem*> addedItems;  // the items added to ConfigTable, in order
    std::string LongestButtonText;
    ZipReader InstallJar;  // stays open for the pictures
};

// The properties suffix and character set of a primary language number (the language table's;
// the default language's for a number it does not hold).
struct LanguageChoice {
    std::string suffix;
    int charset;
};
LanguageChoice ChooseLanguage(std::uint16_t language);

// Loads into `config` from the current directory. Throws Error at the failing step.
void GetConfig(LoadedConfig& config, const LoaderEnvironment& environment,
               const std::function<void(int charset)>& setCharset);

// The last step of loading: a new ConfigTable holding the section named config.edition of the
// properties text (empty when there is none), addedItems and LongestButtonText.
void FillConfigTable(LoadedConfig& config, const std::string& propertiesBytes, CodePage cp);

struct IniSection;

// The same for a section already found in a parsed text (nullptr: an empty table).
void FillConfigTable(LoadedConfig& config, const IniSection* section, CodePage cp);

// The ANSI text of a key; the empty text when the key or the whole table is missing.
std::string ConfigText(const LoadedConfig& config, const std::string& key, CodePage cp);

}  // namespace autorun
