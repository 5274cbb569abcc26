// autorun-disc-preview: the pictures of `autorun-disc preview`, which starts this program (it
// holds the window toolkit, so that the authoring tool's other commands start without it).
//   autorun-disc-preview [DIR] --out DIR [--lang de|en|es|fr|ja|all] [--page 1|2|all] [--scale FACTOR]
//   autorun-disc-preview [DIR] --layout
// Writes OUT/<lang>-page<n>.png: the launcher's own window, made in the medium as the launcher
// makes it for that language, shown on $DISPLAY (or a private Xvfb) and read back from the X
// server. Page 2 is what the first menu button that lists components opens, clicked in its
// centre: where the pointer then stands over the check list, the row under it shows its
// description, as in the launcher. Exit status 1 when a language shows an error box (a
// language without an entry of its own reads the default language's and shows none). The
// window is drawn at factor 1 whatever the display's density, so that a preview is the same
// on every machine, or at the factor --scale names, as on a screen of that density.
// With --layout it writes no pictures: it measures the menu buttons as the window lays them out
// in each language and prints, one a line, "WHERE<tab>error<tab>message" for a visible button
// that overlaps another or reaches past the window's edge (`autorun-disc check --layout`).
#include "app/preview/preview_request.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/x.H>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/private_x_server_posix.h"
#include "app/wired_launcher.h"
#include "authoring/button_layout.h"
#include "authoring/new_file.h"
#include "authoring/png_writer.h"
#include "authoring/preview_scale.h"
#include "authoring/staged_medium.h"
#include "config/config_loader.h"
#include "config/conversions.h"
#include "platform/error.h"
#include "platform/text/codepage.h"
#include "platform/text/languages.h"
#include "platform/text/printable_text.h"
#include "platform/text/text_ops.h"
#include "ui/fltk/install_button.h"
#include "ui/fltk/message_box.h"
#include "ui/fltk/x11/window_pixels.h"
#include "view/display_scale.h"

namespace fs = std::filesystem;

namespace {

using autorun::Language;
using autorun::preview::PreviewRequest;

// The error boxes the start-up sequence shows are closed at once and counted, and reported
// unless the layout is measured (check reports the errors itself): the picture is the window
// the user sees once they have closed them.
struct ErrorBoxWatch {
    const Language* language = nullptr;  // whose window is being made
    bool report = true;
    int shown = 0;
};

void CloseMessageBoxes(void* data) {
    auto& watch = *static_cast<ErrorBoxWatch*>(data);
    for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window)) {
        if (auto* box = dynamic_cast<autorun::MessageBox*>(window); box != nullptr && box->shown()) {
            ++watch.shown;
            if (watch.report)
                std::cerr << "autorun-disc preview: " << watch.language->code << ": the launcher shows the error box \""
                          << autorun::PrintableText(box->Text()) << "\"\n";
            box->hide();
            break;  // the list of windows has changed
        }
    }
    Fl::repeat_timeout(0.05, CloseMessageBoxes, data);
}

// Watches for error boxes while it lives.
class WatchingErrorBoxes {
public:
    WatchingErrorBoxes(ErrorBoxWatch& watch, const Language& language) {
        watch.language = &language;
        Fl::add_timeout(0.05, CloseMessageBoxes, &watch);
    }
    ~WatchingErrorBoxes() { Fl::remove_timeout(CloseMessageBoxes); }
    WatchingErrorBoxes(const WatchingErrorBoxes&) = delete;
    WatchingErrorBoxes& operator=(const WatchingErrorBoxes&) = delete;
};

void WritePicture(const autorun::TInstallWindows& window, const fs::path& file) {
    const autorun::RgbPicture picture = autorun::CaptureWindow(window);
    autorun::OverwriteFile(file.string(), autorun::EncodePng(picture.width, picture.height, picture.rgb));
    std::cout << file.string() << '\n';
}

// Opens page 2 as a click in the centre of the menu button does: the pointer stays there, and
// where that lies over the check list the list follows it.
void OpenComponentPage(autorun::WiredLauncher& launcher) {
    const int number = autorun::preview::ComponentListButton(launcher.State());
    if (number == 0) {
        launcher.Controller().ShowPage(autorun::Page::Component);
        return;
    }
    const autorun::TInstallWindows& window = launcher.Window();
    const autorun::TInstallButton& button = window.MenuButton(number);
    const int x = button.x() + button.w() / 2, y = button.y() + button.h() / 2;
    launcher.Controller().MenuButtonClick(number);
    const Fl_Widget& list = window.CheckList();
    if (x >= list.x() && x < list.x() + list.w() && y >= list.y() && y < list.y() + list.h()) {
        launcher.Controller().InstallChecksMouseMove(x - list.x(), y - list.y());
    }
}

// The largest window of the languages asked for, at the factor asked for: the private X
// server's screen must hold it, or the window's picture cannot be taken. A configuration that
// does not load asks for nothing here (the preview reports its error box).
autorun::ScreenSize LargestWindow(const PreviewRequest& request) {
    autorun::ScreenSize largest;
    const auto scaled = [&](const autorun::LoadedConfig& config, const char* key, autorun::CodePage cp) {
        const double side = std::ceil(autorun::StrToInt(autorun::ConfigText(config, key, cp)) * request.scale);
        return static_cast<int>(std::clamp(side, 0.0, static_cast<double>(autorun::kLargestWindowSide)));
    };
    for (const Language* language : request.languages) {
        const autorun::LoaderEnvironment environment =
            autorun::preview::PreviewEnvironment(*language, autorun::HostSystem::Linux);
        try {
            autorun::LoadedConfig config;
            autorun::GetConfig(config, environment, nullptr);
            largest.width = std::max(largest.width, scaled(config, "ImageSizeWidth", environment.codePage));
            largest.height = std::max(largest.height, scaled(config, "ImageSizeHeight", environment.codePage));
        } catch (const std::exception&) {
        }
    }
    return largest;
}

void Preview(const Language& language, const PreviewRequest& request, const fs::path& out, ErrorBoxWatch& watch) {
    const autorun::LoaderEnvironment environment =
        autorun::preview::PreviewEnvironment(language, autorun::HostSystem::Linux);
    std::unique_ptr<autorun::WiredLauncher> launcher;
    {
        const WatchingErrorBoxes watching(watch, language);
        launcher = std::make_unique<autorun::WiredLauncher>(environment, request.scale);
        autorun::TInstallWindows& window = launcher->Window();
        window.ShowPlaced();
        for (int page : request.pages) {
            if (page == 2) OpenComponentPage(*launcher);
            WritePicture(window, out / autorun::preview::PictureName(language, page));
        }
    }
    launcher->Window().hide();
    Fl::flush();
}

// Measures the visible menu buttons as the window laid them out and prints each fault once:
// languages that fall back to the default entry lay it out again.
void MeasureLayout(const Language& language, ErrorBoxWatch& watch, std::set<std::string>& printed) {
    const autorun::LoaderEnvironment environment =
        autorun::preview::PreviewEnvironment(language, autorun::HostSystem::Linux);
    const int errorBoxesBefore = watch.shown;
    std::unique_ptr<autorun::WiredLauncher> launcher;
    {
        const WatchingErrorBoxes watching(watch, language);
        // The configuration's own pixels, whatever the display's density: the findings name them.
        launcher = std::make_unique<autorun::WiredLauncher>(environment, autorun::kUnscaled);
    }
    // After an error box the start-up sequence stopped part way, and the buttons it did not
    // reach lie where nothing put them: check reports the error itself.
    if (watch.shown != errorBoxesBefore) return;
    const autorun::TInstallWindows& window = launcher->Window();
    std::vector<autorun::LaidOutButton> shown;
    for (int i = 1; i <= autorun::kMenuButtonCount; ++i) {
        const autorun::TInstallButton& button = window.MenuButton(i);
        if (button.visible()) shown.push_back({i, button.x(), button.y(), button.w(), button.h()});
    }
    for (const std::string& line :
         autorun::preview::LayoutFaultLines(launcher->State().config, shown, window.Page1->w(), window.Page1->h())) {
        if (printed.insert(line).second) std::cout << line;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<PreviewRequest> request;
    try {
        request = autorun::preview::ParsePreviewRequest(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const autorun::Error& e) {
        std::cerr << "autorun-disc preview: " << e.what() << '\n';
        return 2;
    }
    if (!request) {
        std::cerr << autorun::preview::PreviewUsage() << '\n';
        return 2;
    }
    try {
        const fs::path out = request->layout ? fs::path() : fs::absolute(request->out);
        if (!request->layout) fs::create_directories(out);
        if (!fs::is_directory(request->directory)) throw autorun::Error(request->directory + " is not a directory");
        // What `medium` refuses to pack fails a preview; the layout's measuring leaves it out
        // (check reports it).
        const autorun::StagedMedium medium(request->directory, request->layout
                                                                   ? autorun::StagedMedium::Refused::LeaveOut
                                                                   : autorun::StagedMedium::Refused::Fail);
        if (chdir(medium.Path().c_str()) != 0) throw autorun::Error("cannot enter " + medium.Path().string());
        const autorun::PrivateXServer server(request->layout ? autorun::kPrivateScreen : LargestWindow(*request));
        Fl::visual(FL_RGB);
        ErrorBoxWatch watch;
        std::set<std::string> printed;
        if (request->layout) {
            fl_open_display();
            watch.report = false;
        }
        for (const Language* language : request->languages) {
            if (request->layout) MeasureLayout(*language, watch, printed);
            else Preview(*language, *request, out, watch);
        }
        return !request->layout && watch.shown > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "autorun-disc preview: " << autorun::PrintableText(e.what(), true) << '\n';
        return 1;
    }
}
