// autorun-disc medium SRC_DIR OUT_DIR [--iso FILE] [--label LABEL] [--force] [--launcher FILE...]
//                     [--windows-launcher FILE] [--no-check] [--icon FILE.ico]
//                     [--product NAME --company NAME [--copyright TEXT] [--product-version X.Y.Z]]
//                     [--sign-pkcs12 FILE --sign-password-file FILE [--sign-timestamp URL]]
#include <iostream>

#include "app/disc/commands.h"
#include "app/disc/progress_line.h"
#include "authoring/interruption.h"
#include "authoring/medium_writer.h"
#include "authoring/portable_launcher.h"
#include "platform/text/printable_text.h"

namespace autorun::disc {

namespace {

// The certificate and its password file come together; a time-stamping server only with them.
std::optional<SigningRequest> Signing(const ParsedArguments& arguments) {
    const auto pkcs12 = arguments.Value("--sign-pkcs12");
    const auto password = arguments.Value("--sign-password-file");
    // With neither of the pair there is nothing to sign with, and a lone --sign-timestamp is
    // refused rather than silently ignored. With only one of the pair, the checks below name the
    // option that is missing.
    if (!pkcs12 && !password) {
        if (arguments.Has("--sign-timestamp")) throw UsageError("option '--sign-timestamp' needs '--sign-pkcs12'");
        return std::nullopt;
    }
    if (!pkcs12) throw UsageError("option '--sign-password-file' needs '--sign-pkcs12'");
    if (!password)
        throw UsageError("option '--sign-pkcs12' needs '--sign-password-file' (the password is read from a file)");
    return SigningRequest{*pkcs12, *password, arguments.Value("--sign-timestamp")};
}

// The product and its company come together; the copyright and version only with them.
ProgramBranding Product(const ParsedArguments& arguments) {
    ProgramBranding product;
    product.product = arguments.Value("--product");
    product.company = arguments.Value("--company");
    product.copyright = arguments.Value("--copyright");
    product.productVersion = arguments.Value("--product-version");
    // After these two checks the product and company are either both set or both absent, which is
    // why the loop below tests only the product.
    if (product.product && !product.company) throw UsageError("option '--product' needs '--company'");
    if (product.company && !product.product) throw UsageError("option '--company' needs '--product'");
    for (const char* option : {"--copyright", "--product-version"}) {
        if (!product.product && arguments.Has(option))
            throw UsageError(std::string("option '") + option + "' needs '--product'");
    }
    return product;
}

// Gathers the whole request before RunMedium sets up anything else, so the usage errors thrown by
// Product and Signing end the command before any writing starts.
MediumRequest Request(const ParsedArguments& arguments) {
    MediumRequest request;
    request.project = arguments.positional[0];
    request.output = arguments.positional[1];
    request.image = arguments.Value("--iso");
    request.label = arguments.Value("--label");
    request.force = arguments.Has("--force");
    request.launchers = arguments.Values("--launcher");
    // Values of --linux-launcher follow those of --launcher, wherever they stood on the command
    // line. The defaults step in only when both gave nothing, so a single named launcher replaces
    // them instead of joining them.
    for (const std::string& launcher : arguments.Values("--linux-launcher")) request.launchers.push_back(launcher);
    if (request.launchers.empty()) request.launchers = DefaultPortableLaunchers();
    request.windowsLauncher = arguments.Value("--windows-launcher");
    request.check = !arguments.Has("--no-check");
    // The installed launcher is looked up only when --windows-launcher named none.
    if (!request.windowsLauncher) request.windowsLauncher = InstalledWindowsLauncher();
    request.icon = arguments.Value("--icon");
    request.product = Product(arguments);
    request.signing = Signing(arguments);
    return request;
}

// "launcher for linux-x86_64, glibc 2.35 or newer"; for several, "launchers for linux-x86_64
// (glibc 2.35 or newer) and linux-aarch64 (glibc 2.35 or newer)".
std::string LaunchersWritten(const std::vector<LauncherBinary>& launchers) {
    const auto glibc = [](const LauncherBinary& launcher) {
        return launcher.glibcVersion.empty() ? std::string("any glibc")
                                             : "glibc " + launcher.glibcVersion + " or newer";
    };
    if (launchers.size() == 1) return "launcher for linux-" + launchers[0].machine + ", " + glibc(launchers[0]);
    std::string text = "launchers for ";
    for (std::size_t i = 0; i < launchers.size(); ++i) {
        // With three launchers, i = 1 puts ", " before the second and i = 2, the last, puts " and
        // " before the third; with two, the only separator is " and ".
        if (i > 0) text += i + 1 == launchers.size() ? " and " : ", ";
        text += "linux-" + launchers[i].machine + " (" + glibc(launchers[i]) + ")";
    }
    return text;
}

}  // namespace

int RunMedium(const ParsedArguments& arguments) {
    MediumRequest request = Request(arguments);
    const InterruptionWatch watch;  // Ctrl-C removes the partial medium and image
    // Declared outside the try block because the report handed to WriteMedium points back to this
    // object, and because both the handler and the closing message have to clear it.
    ProgressLine line(std::cerr, StandardErrorIsTerminal());
    request.progress = line.Report();
    MediumWritten written;
    try {
        written = WriteMedium(request);
    } catch (const ProjectHasErrors& refused) {
        // The line goes first, so that the findings do not start behind half a progress text. The
        // same exception then travels on to the caller, which still sees the refusal as a failure.
        line.Clear();
        WriteFindingsText(std::cerr, refused.Outcome().findings, refused.Outcome().summary);
        throw;
    }
    line.Clear();
    // Signed is asked before written, or a signed launcher would be reported as a plain one.
    std::cerr << "autorun-disc: wrote the medium " << request.output << " (install.jar: " << written.packedFiles
              << " files; " << LaunchersWritten(written.launchers) << "; "
              << (written.windowsLauncherSigned ? "autorun.exe for Windows, signed"
                  : written.windowsLauncher     ? "autorun.exe for Windows"
                                                : "no Windows launcher")
              << ")";
    // The label is taken from the result, since the request has one only if --label was given.
    if (request.image)
        std::cerr << " and its ISO image " << *request.image << " labelled \"" << PrintableText(written.label) << '"';
    std::cerr << '\n';
    return 0;
}

}  // namespace autorun::disc
