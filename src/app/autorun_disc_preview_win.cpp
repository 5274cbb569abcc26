// autorun-disc-preview.exe: the pictures of `autorun-disc.exe preview` and the measures of its
// `check --layout`. The tool stages the medium and runs this program in it; the program makes
// the launcher's own window there for each language, as autorun.exe makes it for a user of
// that language, and never shows it: the window paints itself into bitmaps (PrintWindow). The
// launcher's code names files in the ANSI code page, the tool in UTF-8, so the tool writes the
// files:
//   autorun-disc-preview --out - [--lang de|en|es|fr|ja|all] [--page 1|2|all] [--scale FACTOR]
//     writes to standard output, for each picture, a line "picture NAME WIDTH HEIGHT" and its
//     rows top to bottom, 3 bytes (red, green, blue) a pixel. Page 2 is what the first menu
//     button that lists components opens. The window is drawn at factor 1, or at --scale's.
//   autorun-disc-preview --layout
//     prints "WHERE<tab>error<tab>message" for each visible menu button that overlaps another
//     or reaches past the window's client area.
// An error box of the start-up sequence is not shown: its text goes to standard error, and the
// exit status is then 1 (the picture is the window the user sees once they have closed it).
// Exit status 2: a usage error; 3 (kPreviewProgramFailed): the window could not be made or painted
// (said on standard error; the pictures written before stand).
#include <windows.h>
#include <objbase.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/launcher_wiring.h"
#include "app/preview/preview_request.h"
#include "platform/error.h"
#include "platform/start_directory.h"
#include "platform/text/codepage.h"
#include "platform/text/printable_text.h"
#include "ui/win32/client_picture.h"
#include "ui/win32/main_window.h"
#include "ui/win32/process_wait.h"

namespace {

using autorun::Language;
using autorun::preview::PreviewRequest;

// Standard error takes the bytes as they are (UTF-8), as the tool's own messages. Written
// without the C++ streams, which would add 130 KB to the program.
void WriteStandardError(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void Say(const std::string& message) { WriteStandardError("autorun-disc preview: " + message + '\n'); }

// The launcher's window at a fixed density, whose error boxes are counted and reported instead
// of shown.
class PreviewWindow final : public autorun::TInstallWindows {
public:
    PreviewWindow(autorun::CodePage cp, UINT dpi, const Language& language, bool report)
        : TInstallWindows(cp, dpi), cp_(cp), language_(language), report_(report) {}

    void ShowMessageBox(const std::string&, const std::string& text, autorun::MessageIcon) override {
        ++errorBoxes_;
        if (report_)
            Say(std::string(language_.code) + ": the launcher shows the error box \"" +
                autorun::PrintableText(autorun::AnsiToUtf8(text, cp_)) + '"');
    }
    int ErrorBoxes() const { return errorBoxes_; }

private:
    autorun::CodePage cp_;
    const Language& language_;
    bool report_;
    int errorBoxes_ = 0;
};

using PreviewLauncher = autorun::LauncherWiring<PreviewWindow>;

std::unique_ptr<PreviewLauncher> MakeLauncher(const Language& language, double scale, bool report) {
    const UINT dpi = static_cast<UINT>(std::lround(scale * autorun::kStandardDpi));
    // The window is made in the language's code page, and at the density of the factor.
    return std::make_unique<PreviewLauncher>(
        autorun::preview::PreviewEnvironment(language, autorun::HostSystem::Windows), autorun::WaitForChildPainting,
        dpi, language, report);
}

void WriteAll(const void* data, std::size_t size) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    for (auto* at = static_cast<const char*>(data); size > 0;) {
        DWORD written = 0;
        const DWORD chunk = size > (1u << 20) ? (1u << 20) : static_cast<DWORD>(size);
        if (!WriteFile(out, at, chunk, &written, nullptr) || written == 0)
            throw autorun::Error("the pictures cannot be handed on");
        at += written;
        size -= written;
    }
}

void WritePicture(HWND window, const std::string& name) {
    const autorun::ClientPicture picture = autorun::PaintClientPicture(window);
    const std::string header =
        "picture " + name + ' ' + std::to_string(picture.width) + ' ' + std::to_string(picture.height) + '\n';
    WriteAll(header.data(), header.size());
    WriteAll(picture.rgb.data(), picture.rgb.size());
}

// Opens page 2 as a click on the menu button does. Windows tells the check list that appears
// under the resting pointer nothing until the pointer moves: no row shows its description yet.
void OpenComponentPage(PreviewLauncher& launcher) {
    const int number = autorun::preview::ComponentListButton(launcher.State());
    if (number == 0) launcher.Controller().ShowPage(autorun::Page::Component);
    else launcher.Controller().MenuButtonClick(number);
}

// Returns the number of error boxes the language's start-up showed.
int Preview(const Language& language, const PreviewRequest& request) {
    const std::unique_ptr<PreviewLauncher> launcher = MakeLauncher(language, request.scale, true);
    for (int page : request.pages) {
        if (page == 2) OpenComponentPage(*launcher);
        WritePicture(launcher->Window().Handle(), autorun::preview::PictureName(language, page));
    }
    return launcher->Window().ErrorBoxes();
}

// Measures the visible menu buttons as the window laid them out (in the configuration's own
// pixels) and prints each fault once: languages that fall back to the default entry lay it out
// again. After an error box the start-up sequence stopped part way: check reports the error.
void MeasureLayout(const Language& language, std::set<std::string>& printed) {
    const std::unique_ptr<PreviewLauncher> launcher = MakeLauncher(language, autorun::kUnscaled, false);
    const PreviewWindow& window = launcher->Window();
    if (window.ErrorBoxes() > 0) return;
    std::vector<autorun::LaidOutButton> shown;
    for (int i = 1; i <= autorun::kMenuButtonCount; ++i) {
        const autorun::TInstallButton& button = window.MenuButtonControl(i);
        const RECT r = button.Bounds();
        if (button.Visible()) shown.push_back({i, r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    RECT client{};
    GetClientRect(window.Handle(), &client);
    for (const std::string& line :
         autorun::preview::LayoutFaultLines(launcher->State().config, shown, client.right, client.bottom)) {
        if (printed.insert(line).second) WriteAll(line.data(), line.size());
    }
}

int Run(const PreviewRequest& request) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) throw autorun::Error("COM cannot be initialised");
    autorun::TInstallWindows::RegisterClasses();
    int errorBoxes = 0;
    std::set<std::string> printed;
    for (const Language* language : request.languages) {
        if (request.layout) MeasureLayout(*language, printed);
        else errorBoxes += Preview(*language, request);
    }
    CoUninitialize();
    return errorBoxes > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<PreviewRequest> request;
    try {
        request = autorun::preview::ParsePreviewRequest(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const autorun::Error& e) {
        Say(e.what());
        return 2;
    }
    // The pictures go to standard output only: the tool names the files.
    if (!request || (!request->layout && request->out != "-")) {
        WriteStandardError(autorun::preview::PreviewUsage() + '\n');
        return 2;
    }
    // No system dialog for a missing disc or a crash: nobody may be there to close it.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    const autorun::SpellableStartDirectory startDirectory(autorun::AnsiCodePage());
    try {
        return Run(*request);
    } catch (const std::exception& e) {
        Say(autorun::PrintableText(e.what(), true));
        return autorun::preview::kPreviewProgramFailed;
    }
}
