#include "authoring/check_windows_launcher.h"

#include "authoring/windows_program.h"
#include "platform/error.h"

namespace autorun {

void CheckWindowsLauncher(const std::filesystem::path& medium, Findings& findings) {
    const std::filesystem::path program = medium / "autorun.exe";
    if (!std::filesystem::is_regular_file(program)) return;
    WindowsProgramHeaders headers;
    try {
        headers = ReadWindowsProgramFile(program.string());
    } catch (const Error&) {
        findings.Add("autorun.exe", Severity::Error, "cannot be read");
        return;
    }
    if (!headers.fault.empty()) {
        findings.Add("autorun.exe", Severity::Error,
                     "is not a Windows program that Windows starts (" + headers.fault + "): AutoPlay cannot start it");
    } else if (!headers.signature) {
        findings.Add("autorun.exe", Severity::Note,
                     "not signed: Windows warns before starting it from a downloaded image "
                     "(autorun-disc medium --sign-pkcs12 signs it)");
    }
}

}  // namespace autorun
