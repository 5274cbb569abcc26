#pragma once
// What the checks of `autorun-disc check` look at: the medium's files, and one properties
// entry with one edition's section loaded into a LauncherState exactly as the launcher loads it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "actions/launcher_state.h"
#include "platform/host_system.h"

namespace autorun {

// The files as the launcher sees them from the medium's root ($PWD). A medium project keeps
// the files of the medium in disc/; autorun.inf beside it and what `autorun-disc medium` adds
// (install.jar, autorun.sh, the launcher) count as present.
class MediumFiles {
public:
    MediumFiles(std::filesystem::path root, bool project);

    // $PWD: the root's absolute path.
    const std::filesystem::path& Root() const { return root_; }
    // True for a file of the medium (not a directory) at a file-system path.
    bool Holds(const std::string& fileSystemPath) const;
    // True when the path lies below the root.
    bool IsInside(const std::string& fileSystemPath) const;

private:
    std::filesystem::path root_;
    bool project_;
};

struct EntryUnderCheck {
    std::string name;    // the entry's file name, e.g. launcher_linux_de.properties
    std::string suffix;  // "", "_de", ...
    HostSystem system = HostSystem::Windows;
    std::string section;  // the edition
    CodePage codePage = kCodePageUtf8;
    std::unique_ptr<LauncherState> state;  // its table; the model's values as far as they convert
    // Once its own checks are done: the keys it sets and their values (ANSI), all that the
    // comparisons between entries read; `state` is released then, so that an entry kept for
    // them costs what its keys cost, however many sections a text has.
    std::map<std::string, std::string> settled;

    void Settle();
    CodePage cp() const { return codePage; }
    std::string Where(const std::string& key) const { return name + " [" + section + "] " + key; }
    std::string Where() const { return name + " [" + section + "]"; }
    // A value of the entry as UTF-8, for messages.
    std::string Shown(const std::string& ansi) const;
};

}  // namespace autorun
