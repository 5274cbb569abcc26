#pragma once
// A medium project read as the medium it becomes. A folder holding jar/ and no install.jar is
// a project: its autorun.inf (when it has one) and its jar/ packed into install.jar are placed
// in a private temporary folder (mode 0700, in $TMPDIR or /tmp; on Windows in %TEMP%), removed
// with this object (when it is the current folder, that moves to its parent first: Windows
// removes no folder in use). Any
// other folder, a written medium for one, is read where it is.
#include <filesystem>

namespace autorun {

bool IsMediumProject(const std::filesystem::path& directory);

class StagedMedium {
public:
    // What jar/ holds that `autorun-disc medium` refuses to pack (a FIFO, a link leading out
    // of the project): Fail throws Error naming it; LeaveOut packs the rest.
    enum class Refused { Fail, LeaveOut };

    // Throws Error when the project cannot be packed; nothing is left behind then.
    StagedMedium(const std::filesystem::path& directory, Refused refused);
    ~StagedMedium();
    StagedMedium(const StagedMedium&) = delete;
    StagedMedium& operator=(const StagedMedium&) = delete;

    // The folder to read, as an absolute path: the staged copy, or the directory itself.
    const std::filesystem::path& Path() const { return path_; }

private:
    void Remove();

    std::filesystem::path path_;
    std::filesystem::path staged_;
};

}  // namespace autorun
