#pragma once
// `autorun-disc medium`: the whole medium tree from a medium project, and its ISO image.
//
// A medium project holds autorun.inf, jar/ (what goes into install.jar) and optionally disc/
// (the medium's other files). The medium receives the files of disc/, autorun.inf,
// install.jar packed from jar/, each portable launcher under bin/linux-<machine>/ (one per
// machine, the machine read from the program) and autorun.sh, which picks the one for the
// computer it runs on; and, when a Windows launcher is given, autorun.exe at its root with an
// autorun.inf whose [autorun] section starts it, signed with the author's certificate when
// asked (the given autorun.exe is only read), and the author's icon as autorun.ico. The
// medium's autorun.exe carries the author's product (names, version and that icon) in its
// resources, rewritten on the copy before it is signed (program_branding.h); without
// one, an autorun.inf that does not name autorun.exe (see autorun_inf.h). It is written into a
// new folder beside the output folder and renamed at the end, so that a failure leaves
// neither a half medium nor a half image.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "authoring/authenticode.h"
#include "authoring/launcher_binary.h"
#include "authoring/medium_check.h"
#include "authoring/program_branding.h"
#include "platform/error.h"
#include "platform/progress.h"

namespace autorun {

struct MediumRequest {
    std::string project;                 // the medium project folder
    std::string output;                  // the medium folder to write
    std::optional<std::string> image;    // the ISO image to write, if any
    std::optional<std::string> label;    // the volume label; default: autorun.inf's [autorun] label, else AUTORUN
    bool force = false;                  // replace a non-empty output folder and an existing image
    std::vector<std::string> launchers;  // the portable Linux launchers, at most one per machine
    std::optional<std::string> windowsLauncher;  // autorun.exe; none: a medium for Linux only
    std::optional<std::string> icon;             // the author's .ico for the drive and autorun.exe (needs autorun.exe)
    ProgramBranding product;                     // the author's names and version for autorun.exe (its icon is `icon`)
    std::optional<SigningRequest> signing;       // sign autorun.exe on the medium (needs autorun.exe)
    ProgressReport progress;                     // hears of the files copied, packed and written
    bool check = true;  // check the project first (as `autorun-disc check` does) and write nothing on an error
};

// What stops a medium that check finds an error in; its findings say what to mend.
class ProjectHasErrors : public Error {
public:
    explicit ProjectHasErrors(CheckOutcome found);
    const CheckOutcome& Outcome() const { return outcome_; }

private:
    CheckOutcome outcome_;
};

struct MediumWritten {
    std::vector<LauncherBinary> launchers;  // as given: bin/linux-<machine>, and what autorun.sh checks for
    std::string label;
    std::size_t packedFiles = 0;
    bool windowsLauncher = false;  // autorun.exe is on the medium
    bool windowsLauncherSigned = false;
};

// Writes the medium (and the image). Throws Error saying what is wrong (ProjectHasErrors when
// the check finds an error); nothing is left behind then, and an existing output folder or
// image stays as it was.
MediumWritten WriteMedium(const MediumRequest& request);

}  // namespace autorun
