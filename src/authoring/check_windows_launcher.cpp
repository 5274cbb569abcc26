/*
 * Turns what Windows would make of a medium's autorun.exe into findings. The headers come first:
 * an unreadable file ends the check with one error, and a header fault gives an error naming it. A
 * program without a fault gets a note if it is unsigned, then its version resource is read for a
 * further note.
 */
#include "authoring/check_windows_launcher.h"

#include "authoring/program_branding.h"
#include "authoring/windows_program.h"
#include "platform/files.h"
#include "platform/error.h"

namespace autorun {

namespace {

constexpr std::uintmax_t kLargestReadProgram = 64 << 20;  // a launcher is far smaller; a larger file is not read whole

std::string Shown(const std::string& what, const std::string& text) {
    // An empty text reads as absent: "company" with "" gives `company none`, with "Acme" it gives
    // `company "Acme"`.
    return what + (text.empty() ? " none" : " \"" + text + "\"");
}

// What Explorer shows in the program's properties, from its version resource.
void NoteDetails(const std::filesystem::path& program, Findings& findings) {
    std::error_code ec;
    // On failure file_size sets ec and returns the largest uintmax_t, so either half of the test
    // leaves without a finding. Exactly 64 MB is still read.
    if (std::filesystem::file_size(program, ec) > kLargestReadProgram || ec) return;
    const auto bytes = ReadFileBytes(program.string());
    if (!bytes) return;
    try {
        const auto details = ReadProgramDetails(*bytes);
        if (!details) {
            findings.Add("autorun.exe", Severity::Note,
                         "has no version resource: Explorer shows no product or company");
            return;
        }
        findings.Add("autorun.exe", Severity::Note,
                     "Explorer shows " + Shown("product", details->product) + ", " +
                         Shown("company", details->company) + ", " + Shown("product version", details->productVersion) +
                         ", " + Shown("copyright", details->copyright) + ", " +
                         Shown("description", details->description) +
                         " (autorun-disc medium --product, --company, --copyright, --product-version set them)");
    } catch (const Error& e) {
        // Damaged resources are only a warning, since the headers have already been read without a
        // fault.
        findings.Add("autorun.exe", Severity::Warning, std::string("its resources cannot be read: ") + e.what());
    }
}

}  // namespace

void CheckWindowsLauncher(const std::filesystem::path& medium, Findings& findings) {
    const std::filesystem::path program = medium / "autorun.exe";
    // A medium without autorun.exe, or with a folder of that name, gives no finding.
    if (!std::filesystem::is_regular_file(program)) return;
    WindowsProgramHeaders headers;
    try {
        headers = ReadWindowsProgramFile(program.string());
    } catch (const Error&) {
        findings.Add("autorun.exe", Severity::Error, "cannot be read");
        return;
    }
    // The fault is tested before the signature, so a file that cannot start is not also reported
    // as unsigned.
    if (!headers.fault.empty()) {
        findings.Add("autorun.exe", Severity::Error,
                     "is not a Windows program that Windows starts (" + headers.fault + "): AutoPlay cannot start it");
    } else if (!headers.signature) {
        findings.Add("autorun.exe", Severity::Note,
                     "not signed: Windows warns before starting it from a downloaded image "
                     "(autorun-disc medium --sign-pkcs12 signs it)");
    }
    if (headers.fault.empty()) NoteDetails(program, findings);
}

}  // namespace autorun
