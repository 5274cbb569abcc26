/*
 * Checks a finished medium, or the project folder one is made from, and returns the findings with
 * a summary of entries and editions. CheckMedium settles the directory and hands it to a
 * MediumCheck, whose Run opens install.jar, packing a project's jar/ into a temporary one first.
 * Run then goes through the properties entry of each language and system, loads the wanted
 * sections as launcher states and passes them to the separate checks. What these passes gather in
 * the entry names, editions and checked entries feeds the reports at the end, so those must come
 * after the loop.
 */
#include "authoring/medium_check.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unordered_map>
#include <vector>

#include "authoring/autorun_inf.h"
#include "authoring/check_actions.h"
#include "authoring/check_entries.h"
#include "authoring/check_image_names.h"
#include "authoring/check_keys.h"
#include "authoring/check_pictures.h"
#include "authoring/check_linux_launchers.h"
#include "authoring/check_windows_launcher.h"
#include "authoring/edition_groups.h"
#include "authoring/interruption.h"
#include "authoring/new_file.h"
#include "config/archive_layout.h"
#include "config/entry_limits.h"
#include "config/properties_text.h"
#include "platform/error.h"
#include "platform/registry/profile_ini.h"
#include "platform/text/languages.h"
#include "authoring/zip_writer.h"

namespace autorun {

namespace fs = std::filesystem;

namespace {

// A project's jar/ packed into a temporary archive in a private folder, removed with this
// object. What `medium` would refuse to pack is reported and left out.
class PackedProjectJar {
public:
    PackedProjectJar(const fs::path& project, Findings& findings)
        : folder_(fs::u8path(MakeTemporaryFolder("autorun-check"))) {
        const InterruptionWatch watch;  // Ctrl-C while packing removes the folder
        try {
            PackSources sources = ListPackSources((project / "jar").string(), project.string());
            for (const PackRefusal& refused : sources.refused) {
                // The finding's place is written from the project folder with forward slashes: a
                // refused "docs/a.txt" is reported as "jar/docs/a.txt".
                findings.Add((fs::path("jar") / refused.name).lexically_normal().generic_string(), Severity::Error,
                             refused.reason + ": autorun-disc medium refuses it");
            }
            PackFiles(sources.files, path().string());
        } catch (...) {
            // The destructor does not run for an object whose constructor throws, so the folder
            // has to be removed here before the error goes on.
            Remove();
            throw;
        }
    }
    ~PackedProjectJar() { Remove(); }
    PackedProjectJar(const PackedProjectJar&) = delete;
    PackedProjectJar& operator=(const PackedProjectJar&) = delete;
    fs::path path() const { return folder_ / "install.jar"; }

private:
    void Remove() {
        // Takes the error code form because this runs in a destructor and while another error is
        // handled; a folder that cannot be removed is left without a word.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path folder_;
};

// Closes the archive when it ends.
class ClosingArchive {
public:
    explicit ClosingArchive(ZipReader& archive) : archive_(archive) {}
    ~ClosingArchive() { archive_.Close(); }
    ClosingArchive(const ClosingArchive&) = delete;
    ClosingArchive& operator=(const ClosingArchive&) = delete;

private:
    ZipReader& archive_;
};

// The entry's name without the archive folder in front, as findings show it and entryNames_ stores
// it.
std::string EntryFileName(HostSystem system, const std::string& suffix) {
    return PropertiesEntryName(system, suffix).substr(kLauncherArchiveFolder.size());
}

// Good for one Run, which moves outcome_ out to the caller.
class MediumCheck {
public:
    MediumCheck(const fs::path& directory, bool allEditions, Findings::Sink sink)
        : directory_(directory), allEditions_(allEditions) {
        if (sink) outcome_.findings = Findings(std::move(sink));
    }

    CheckOutcome Run() {
        // A folder with both jar/ and install.jar counts as a medium, and its jar/ is not packed.
        const bool project = fs::is_directory(directory_ / "jar") && !fs::exists(directory_ / "install.jar");
        // Read even with --all-editions: the missing autorun.inf is reported, and the name stands
        // in the summary when no section was found.
        const std::string edition = Edition();
        if (!project) CheckWindowsLauncher(directory_, outcome_.findings);
        if (!project) CheckLinuxLaunchers(directory_, outcome_.findings);
        // Has to be declared before `closing`, because locals are destroyed in reverse order. It
        // stays null for a medium, which has its own install.jar.
        std::unique_ptr<PackedProjectJar> packed;
        if (project) packed = std::make_unique<PackedProjectJar>(directory_, outcome_.findings);
        // Closed before the packed archive is removed: Windows removes no file that is open.
        const ClosingArchive closing(archive_);
        const fs::path jar = project ? packed->path() : directory_ / "install.jar";
        // Without an archive there is nothing to read entries from. The findings so far are
        // returned, and the summary is left unfilled.
        if (!OpenArchive(jar)) return std::move(outcome_);
        // A project keeps the medium's loose files in disc/, so paths are looked up there; on a
        // medium they start at its own top folder.
        const MediumFiles medium(project ? directory_ / "disc" : directory_, project);
        CheckAutorunOpen(medium, project);
        CheckImageNames((project ? directory_ / "disc" : directory_).string(), project ? "disc" : "",
                        outcome_.findings);
        // Must come before the loop, since CheckEntry asks the groups which sections to check.
        if (allEditions_) GroupEditions();
        // One checker serves all entries, so the question of lone double-size pictures can wait
        // until the loop has shown it every section.
        PictureChecker pictures(archive_);
        for (const Language& language : Languages()) {
            for (HostSystem system : {HostSystem::Windows, HostSystem::Linux}) {
                CheckEntry(language, system, edition, medium, pictures);
            }
        }
        pictures.CheckLoneDoubleSizePictures(outcome_.findings);
        ReportSharedEditions();
        ReportMissingDefault();
        ReportLanguageFallbacks();
        CompareEntries(entries_, outcome_.findings);
        // Counts entries that could be read, not sections: one entry checked for five editions
        // counts once.
        outcome_.summary.entries = static_cast<int>(entryNames_.size());
        outcome_.summary.editions.assign(editions_.begin(), editions_.end());
        if (outcome_.summary.editions.empty()) outcome_.summary.editions.push_back(edition);
        return std::move(outcome_);
    }

private:
    std::string Edition() {
        const fs::path inf = directory_ / "autorun.inf";
        if (!fs::is_regular_file(inf)) {
            outcome_.findings.Add("autorun.inf", Severity::Warning, "missing: the launcher reads the edition ENT");
        }
        // The default ENT also applies when the file exists but names no SKU.
        return GetPrivateProfileString(inf.string(), "CONFIG", "SKU", "ENT", 1252);
    }

    // Windows starts what [autorun] open= names. In a project autorun.exe is fine: `medium` puts
    // it on the medium, or leaves the line out when it has no Windows launcher.
    void CheckAutorunOpen(const MediumFiles& medium, bool project) {
        const std::string open =
            GetPrivateProfileString((directory_ / "autorun.inf").string(), "autorun", "open", "", 1252);
        std::string program = AutorunOpenProgram(open);
        if (program.empty() || program.find(':') != std::string::npos) return;  // nothing, or another drive
        for (char& c : program) {
            // Only Windows takes a backslash as a separator; with slashes the path splits into the
            // same folders on Linux.
            if (c == '\\') c = '/';
        }
        // Normalizing lets "./autorun.exe" match as well.
        if (project && fs::path(program).lexically_normal() == "autorun.exe") return;
        if (medium.Holds((medium.Root() / program).string())) return;
        outcome_.findings.Add("autorun.inf", Severity::Warning,
                              "open=" + open + " starts " + program +
                                  ", which this medium does not hold: Windows shows an error in place of the menu");
    }

    // The archive can fail in two ways, each with its own finding: Open throws when it cannot make
    // sense of the file, or it returns with the archive not open, which is reported as missing.
    bool OpenArchive(const fs::path& jar) {
        try {
            archive_.Open(jar.string());
        } catch (const Error& e) {
            outcome_.findings.Add("install.jar", Severity::Error, e.what());
            return false;
        }
        if (!archive_.IsOpen()) {
            outcome_.findings.Add("install.jar", Severity::Error,
                                  "missing: the launcher shows its window without texts");
        }
        return archive_.IsOpen();
    }

    // The entry's text, parsed; nothing when the archive has no such entry, or (reported
    // when `findings` is given) when it cannot be read.
    std::optional<PropertiesText> EntryText(const Language& language, HostSystem system, Findings* findings) {
        std::optional<std::string> bytes;
        try {
            // The limit bounds how much text is taken from the archive for one entry.
            bytes = archive_.ExtractIfPresent(PropertiesEntryName(system, language.suffix), kPropertiesTextLimit);
        } catch (const Error& e) {
            // GroupEditions reads the same entries before CheckEntry does and passes null, so an
            // unreadable entry is reported once and not twice.
            if (findings) findings->Add(EntryFileName(system, language.suffix), Severity::Error, e.what());
            return std::nullopt;
        }
        if (!bytes) return std::nullopt;
        return PropertiesText::Parse(*bytes);
    }

    // Every entry's sections by their texts: what CheckEntry checks of each group is its first.
    void GroupEditions() {
        // Counts pairs of language and system, whether or not the archive has the entry, so a slot
        // number stands for the same entry throughout.
        std::size_t slot = 0;
        for (const Language& language : Languages()) {
            for (HostSystem system : {HostSystem::Windows, HostSystem::Linux}) {
                const std::optional<PropertiesText> text = EntryText(language, system, nullptr);
                const CodePage cp = CodePageOf(language);
                if (text) {
                    // This call also refills lastByName_ from this text, so the lookup with at()
                    // finds each name it returns. The edition is left empty because it is not used
                    // with --all-editions.
                    for (const std::string& section : SectionsToCheck(*text, "", cp)) {
                        editionGroups_.Add(slot, section, *lastByName_.at(AnsiUpper(section, cp)));
                    }
                }
                ++slot;
            }
        }
        // The pointers lead into texts that ended with the loop, so none may stay behind.
        lastByName_.clear();
        editionGroups_.Form();
    }

    // One note for each group of sections checked as one, and a warning naming what was left out.
    void ReportSharedEditions() {
        const auto named = [](const EditionGroup& group) {
            std::string names;
            for (const std::string& name : group.named) names += (names.empty() ? "[" : ", [") + name + "]";
            // `others` is the full count and `named` may hold fewer: with 5 others and 3 names the
            // result is "[A], [B], [C] and 2 more".
            if (group.others > group.named.size())
                names += " and " + std::to_string(group.others - group.named.size()) + " more";
            return names;
        };
        for (const EditionGroup& group : editionGroups_.Shared()) {
            outcome_.findings.Add(named(group), Severity::Note,
                                  "the same text as [" + group.first + "] in every entry: what is said of [" +
                                      group.first + "] holds for " + (group.others == 1 ? "it" : "each of them"));
        }
        const EditionGroup& leftOut = editionGroups_.LeftOut();
        if (leftOut.others == 0) return;
        outcome_.findings.Add(named(leftOut), Severity::Warning,
                              "not checked: --all-editions checks the sections of " +
                                  std::to_string(EditionGroups::kMostCheckedGroups) +
                                  " different texts, and these have others");
    }

    void CheckEntry(const Language& language, HostSystem system, const std::string& edition, const MediumFiles& medium,
                    PictureChecker& pictures) {
        const std::string fileName = EntryFileName(system, language.suffix);
        // The sections found below are pointers into this text, so it has to live until the loop
        // over them is done.
        const std::optional<PropertiesText> text = EntryText(language, system, &outcome_.findings);
        if (!text) return;
        // Noted as soon as the entry can be read, even if the wanted section turns out to be
        // missing: the reports on default entries and fallbacks ask only whether an entry exists.
        entryNames_.insert(fileName);
        const CodePage cp = CodePageOf(language);
        for (const std::string& section : SectionsToCheck(*text, edition, cp)) {
            // A section whose text is checked under another name, or left out, still belongs in
            // the summary's editions.
            if (!editionGroups_.IsChecked(section)) {
                editions_.insert(section);
                continue;
            }
            auto entry = std::make_unique<EntryUnderCheck>();
            entry->name = fileName;
            entry->suffix = language.suffix;
            entry->system = system;
            entry->section = section;
            entry->codePage = cp;
            // With --all-editions the index that SectionsToCheck has just built for this text
            // answers at once; otherwise a single search is enough.
            const IniSection* found =
                allEditions_ ? lastByName_.at(AnsiUpper(section, cp)) : text->FindSection(section, cp);
            // Happens only for the one edition from autorun.inf, because names from the index come
            // from sections that exist.
            if (found == nullptr) {
                outcome_.findings.Add(entry->Where(), Severity::Error,
                                      "no section [" + section + "]: the launcher loads an empty table");
                continue;
            }
            // Comes after the test above, so an edition that no entry has a section for does not
            // get into the summary by this way.
            editions_.insert(section);
            entry->state = std::make_unique<LauncherState>();
            // The state is given the language's code page and the entry's system, not those of the
            // machine the check runs on.
            entry->state->environment.codePage = cp;
            entry->state->environment.system = system;
            entry->state->config.edition = section;
            FillConfigTable(entry->state->config, found, cp);
            CheckValues(*entry, outcome_.findings);
            CheckKeyNames(*entry, outcome_.findings, suggestionsLeft_);
            CheckEncoding(*entry, outcome_.findings);
            CheckActions(*entry, medium, outcome_.findings);
            CheckLayout(*entry, outcome_.findings);
            pictures.Check(*entry, outcome_.findings);
            // DefaultTextsBeyondAscii reads the settled values later, so this must be done before
            // the reports.
            entry->Settle();
            // Kept past the loop because CompareEntries needs the entries side by side.
            entries_.push_back(std::move(entry));
        }
    }

    // The edition autorun.inf names; with --all-editions each section name once, in the order
    // of first appearance, found (as the launcher finds it: the last of that name) through one
    // index of the text, not one search per name.
    std::vector<std::string> SectionsToCheck(const PropertiesText& text, const std::string& edition, CodePage cp) {
        // Returned without looking into the text; CheckEntry reports it when there is no such
        // section.
        if (!allEditions_) return {edition};
        lastByName_.clear();
        std::vector<std::string> names;
        for (const IniSection& section : text.Sections()) {
            // For sections [ENT], [PRO] and [ent], the names are ENT and PRO, in the first
            // spelling, while the index entry for ENT ends at the third section. emplace leaves an
            // existing entry alone, so the pointer is set separately. The pointers are good only
            // while `text` lives.
            auto [at, added] = lastByName_.emplace(AnsiUpper(section.name, cp), &section);
            if (added) names.push_back(section.name);
            at->second = &section;
        }
        return names;
    }

    void ReportMissingDefault() {
        // With no entries at all, one error covers the archive. Otherwise a default entry for
        // either system is enough to avoid the second error.
        if (entryNames_.empty()) {
            outcome_.findings.Add("install.jar", Severity::Error,
                                  "no properties entry in " + std::string(kLauncherArchiveFolder) +
                                      ": the launcher shows its window without texts");
        } else if (!entryNames_.count(EntryFileName(HostSystem::Windows, "")) &&
                   !entryNames_.count(EntryFileName(HostSystem::Linux, ""))) {
            outcome_.findings.Add(EntryFileName(HostSystem::Windows, ""), Severity::Error,
                                  "missing: every language without an entry of its own gets an empty table");
        }
    }

    bool Has(HostSystem system, const std::string& suffix) const {
        return entryNames_.count(EntryFileName(system, suffix)) != 0;
    }

    // A default entry's text with a character beyond ASCII reads differently in another code page.
    bool DefaultTextsBeyondAscii() const {
        for (const auto& entry : entries_) {
            // An empty suffix marks the default language's entries; other languages' texts are not
            // what a fallback shows.
            if (!entry->suffix.empty()) continue;
            // The settled values are the entry's ANSI bytes: a byte above 0x7F is a character
            // beyond ASCII in every code page.
            for (const auto& [key, value] : entry->settled) {
                for (char c : value) {
                    if (static_cast<unsigned char>(c) > 0x7F) return true;
                }
            }
        }
        return false;
    }

    // Each language without an entry of its own: a note when the default language's entry
    // serves it, an error when nothing does.
    void ReportLanguageFallbacks() {
        if (entryNames_.empty()) return;  // reported once, for the whole archive
        // The names of the default entries that exist, joined with commas for the messages; empty
        // means that nothing can stand in for a missing language.
        std::string defaults;
        for (HostSystem system : {HostSystem::Windows, HostSystem::Linux}) {
            if (!Has(system, "")) continue;
            defaults += (defaults.empty() ? "" : ", ") + EntryFileName(system, "");
        }
        for (const Language& language : Languages()) {
            const std::string suffix = language.suffix;
            // An entry for one of the two systems is enough to count as the language's own. The
            // default language is passed over, being what the others fall back to.
            if (suffix.empty() || Has(HostSystem::Windows, suffix) || Has(HostSystem::Linux, suffix)) continue;
            // Drops the suffix's first character; the test above has made sure there is one.
            const std::string code = suffix.substr(1);
            // The warning in the next branch needs both a code page other than that of the first
            // language in the list and a default text with a byte above 0x7F. If only one holds,
            // the texts read the same and a note is enough.
            if (defaults.empty()) {
                outcome_.findings.Add(code, Severity::Error,
                                      "no entry of its own and no default entry: users of this language get a window "
                                      "without texts");
            } else if (CodePageOf(language) != CodePageOf(Languages().front()) && DefaultTextsBeyondAscii()) {
                outcome_.findings.Add(code, Severity::Warning,
                                      "no entry of its own: its users read the default language's (" + defaults +
                                          ") in code page " + std::to_string(CodePageOf(language)) +
                                          ", where its texts beyond ASCII show as other characters; give it an "
                                          "entry of its own");
            } else {
                outcome_.findings.Add(code, Severity::Note,
                                      "no entry of its own: its users read the default language's (" + defaults +
                                          ") in code page " + std::to_string(CodePageOf(language)));
            }
        }
    }

    fs::path directory_;
    bool allEditions_;
    ZipReader archive_;
    CheckOutcome outcome_;
    std::set<std::string> entryNames_;
    // A set, so an edition found in several entries is listed once, and the summary comes out
    // sorted.
    std::set<std::string> editions_;
    // One allowance for the whole run, not one for each section, handed to CheckKeyNames.
    std::size_t suggestionsLeft_ = kSuggestedKeys;
    std::unordered_map<std::string, const IniSection*> lastByName_;  // of the text at hand, by upper-cased name
    EditionGroups editionGroups_;
    std::vector<std::unique_ptr<EntryUnderCheck>> entries_;
};

}  // namespace

CheckOutcome CheckMedium(const CheckRequest& request) {
    std::error_code ec;
    // An empty request means the current directory.
    fs::path directory =
        fs::absolute(fs::u8path(request.directory.empty() ? "." : request.directory), ec).lexically_normal();
    // A trailing slash leaves the last part of the path empty, so "/media/disc/" becomes
    // "/media/disc".
    if (!directory.has_filename()) directory = directory.parent_path();
    // `ec` is tested first for a failure of fs::absolute, because is_directory then overwrites it.
    if (ec || !fs::is_directory(directory, ec)) throw Error(request.directory + " is not a directory");
    return MediumCheck(directory, request.allEditions, request.sink).Run();
}

}  // namespace autorun
