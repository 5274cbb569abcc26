/*
 * Packs a project folder into a temporary medium, or passes any other folder through by its
 * absolute path. An empty `staged_` means nothing was created, and cleanup then does nothing.
 */
#include "authoring/staged_medium.h"

#include "authoring/new_file.h"
#include "authoring/pack_sources.h"
#include "authoring/zip_writer.h"

namespace autorun {

namespace fs = std::filesystem;

bool IsMediumProject(const fs::path& directory) {
    return fs::is_directory(directory / "jar") && !fs::exists(directory / "install.jar");
}

StagedMedium::StagedMedium(const fs::path& directory, Refused refused) : path_(fs::absolute(directory)) {
    if (!IsMediumProject(path_)) return;
    staged_ = fs::u8path(MakeTemporaryFolder("autorun-medium"));
    try {
        if (fs::exists(path_ / "autorun.inf"))
            CopyToNewFile((path_ / "autorun.inf").u8string(), (staged_ / "autorun.inf").u8string());
        const std::string jar = (path_ / "jar").u8string();
        PackFiles(refused == Refused::LeaveOut ? ListPackSources(jar, path_.u8string()).files
                                               : PackableFiles(jar, path_.u8string()),
                  (staged_ / "install.jar").u8string());
    } catch (...) {
        // A constructor that throws gets no destructor call, so the half-filled folder has to be
        // removed here.
        Remove();
        throw;
    }
    // Switched only after packing, which still reads from the project through `path_`.
    path_ = staged_;
}

StagedMedium::~StagedMedium() { Remove(); }

void StagedMedium::Remove() {
    // Protects a folder read in place: only the temporary copy is ever deleted.
    if (staged_.empty()) return;
    std::error_code ec;
    // Windows removes no folder that is a process's current folder: this one leaves it first.
    if (fs::equivalent(fs::current_path(ec), staged_, ec)) fs::current_path(staged_.parent_path(), ec);
    fs::remove_all(staged_, ec);
}

}  // namespace autorun
