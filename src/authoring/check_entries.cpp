/*
 * Compares the keys and values that the entries of a medium set, and reports each difference as a
 * warning. CompareEntries groups the entries twice: by system and section for CompareLanguages,
 * and by suffix and section to pair a Linux entry with its Windows sibling for CompareSiblings.
 * Everything is read from the settled maps, so Settle must have run on each entry before; one that
 * is not settled would seem to set no keys.
 */
#include "authoring/check_entries.h"

#include <map>
#include <set>

#include "authoring/check_keys.h"

namespace autorun {

namespace {

using Entries = std::vector<const EntryUnderCheck*>;

std::set<std::string> KeysOf(const EntryUnderCheck& entry) {
    std::set<std::string> keys;
    for (const auto& [key, value] : entry.settled) keys.insert(key);
    return keys;
}

void CompareLanguages(const Entries& group, Findings& findings) {
    std::map<std::string, const EntryUnderCheck*> firstSetting;
    for (const EntryUnderCheck* entry : group) {
        // emplace keeps the first entry that sets a key, so the order of the group decides which
        // one the messages name.
        for (const std::string& key : KeysOf(*entry)) firstSetting.emplace(key, entry);
    }
    for (const EntryUnderCheck* entry : group) {
        const std::set<std::string> keys = KeysOf(*entry);
        // If one entry sets A and B and the other B and C, the first is reported for C and the
        // second for A.
        for (const auto& [key, setter] : firstSetting) {
            if (keys.count(key)) continue;
            findings.Add(entry->Where(setter->Shown(key)), Severity::Warning, "missing here, set in " + setter->name);
        }
    }
}

void CompareSiblings(const EntryUnderCheck& linuxEntry, const EntryUnderCheck& windowsEntry, Findings& findings) {
    const std::set<std::string> linuxKeys = KeysOf(linuxEntry), windowsKeys = KeysOf(windowsEntry);
    // Both directions are reported at the Linux entry, with the Windows one named in the message.
    for (const std::string& key : windowsKeys) {
        if (IsPlatformKey(key) || linuxKeys.count(key)) continue;
        findings.Add(linuxEntry.Where(windowsEntry.Shown(key)), Severity::Warning,
                     "missing here, set in " + windowsEntry.name);
    }
    for (const std::string& key : linuxKeys) {
        if (IsPlatformKey(key)) continue;
        if (!windowsKeys.count(key)) {
            findings.Add(linuxEntry.Where(linuxEntry.Shown(key)), Severity::Warning, "not set in " + windowsEntry.name);
        } else if (linuxEntry.settled.at(key) != windowsEntry.settled.at(key)) {
            findings.Add(linuxEntry.Where(linuxEntry.Shown(key)), Severity::Warning,
                         "differs from " + windowsEntry.name + " (\"" + linuxEntry.Shown(linuxEntry.settled.at(key)) +
                             "\" against \"" + windowsEntry.Shown(windowsEntry.settled.at(key)) + "\")");
        }
    }
}

}  // namespace

void CompareEntries(const std::vector<std::unique_ptr<EntryUnderCheck>>& entries, Findings& findings) {
    std::map<std::pair<int, std::string>, Entries> byPlatform;  // (system, section)
    std::map<std::pair<std::string, std::string>, std::map<int, const EntryUnderCheck*>> bySuffix;
    for (const auto& entry : entries) {
        const int system = static_cast<int>(entry->system);
        byPlatform[{system, entry->section}].push_back(entry.get());
        bySuffix[{entry->suffix, entry->section}][system] = entry.get();
    }
    // A group of one gives no findings, since its entry sets every key collected.
    for (const auto& [key, group] : byPlatform) CompareLanguages(group, findings);
    for (const auto& [key, pair] : bySuffix) {
        const auto linuxEntry = pair.find(static_cast<int>(HostSystem::Linux));
        const auto windowsEntry = pair.find(static_cast<int>(HostSystem::Windows));
        if (linuxEntry != pair.end() && windowsEntry != pair.end())
            CompareSiblings(*linuxEntry->second, *windowsEntry->second, findings);
    }
}

}  // namespace autorun
