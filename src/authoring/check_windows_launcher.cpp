#include "authoring/check_windows_launcher.h"

#include "authoring/authenticode.h"
#include "platform/files.h"

namespace autorun {

void CheckWindowsLauncher(const std::filesystem::path& medium, Findings& findings) {
    const std::filesystem::path program = medium / "autorun.exe";
    if (!std::filesystem::is_regular_file(program)) return;
    const auto bytes = ReadFileBytes(program.string());
    if (!bytes) {
        findings.Add("autorun.exe", Severity::Error, "cannot be read");
    } else if (!IsWindowsProgram(*bytes)) {
        findings.Add("autorun.exe", Severity::Error, "is not a Windows program: AutoPlay cannot start it");
    } else if (!HasAuthenticodeSignature(*bytes)) {
        findings.Add("autorun.exe", Severity::Note,
                     "not signed: Windows warns before starting it from a downloaded image "
                     "(autorun-disc medium --sign-pkcs12 signs it)");
    }
}

}  // namespace autorun
