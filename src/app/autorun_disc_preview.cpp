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
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/private_x_server_posix.h"
#include "app/wired_launcher.h"
#include "authoring/new_file.h"
#include "authoring/png_writer.h"
#include "authoring/preview_scale.h"
#include "authoring/staged_medium.h"
#include "config/config_loader.h"
#include "config/conversions.h"
#include "platform/error.h"
#include "platform/text/codepage.h"
#include "platform/text/printable_text.h"
#include "platform/text/text_ops.h"
#include "ui/fltk/install_button.h"
#include "ui/fltk/message_box.h"
#include "ui/fltk/x11/window_pixels.h"
#include "view/display_scale.h"

namespace fs = std::filesystem;

namespace {

struct Language {
    const char* name;
    std::uint16_t number;
    const char* localeName;
};
const Language kLanguages[] = {
    {"en", 9, "en_US"}, {"de", 7, "de_DE"}, {"es", 10, "es_ES"}, {"fr", 12, "fr_FR"}, {"ja", 17, "ja_JP"}};

struct Request {
    std::string directory = ".";
    std::string out;
    std::vector<const Language*> languages;
    std::vector<int> pages;
    double scale = autorun::kUnscaled;
    bool layout = false;
};

std::optional<Request> Parse(int argc, char** argv) {
    Request request;
    std::string lang = "all", page = "all";
    bool directoryGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--layout") request.layout = true;
        else if (word == "--out" && hasValue) request.out = argv[++i];
        else if (word == "--lang" && hasValue) lang = argv[++i];
        else if (word == "--page" && hasValue) page = argv[++i];
        else if (word == "--scale" && hasValue) request.scale = autorun::PreviewScaleFactor(argv[++i]);
        else if (word.rfind("--", 0) != 0 && !directoryGiven) {
            request.directory = word;
            directoryGiven = true;
        } else {
            return std::nullopt;
        }
    }
    for (const Language& language : kLanguages) {
        if (lang == "all" || lang == language.name) request.languages.push_back(&language);
    }
    if (page == "all" || page == "1") request.pages.push_back(1);
    if (page == "all" || page == "2") request.pages.push_back(2);
    if (request.out.empty() == !request.layout || request.languages.empty() || request.pages.empty()) return std::nullopt;
    return request;
}

// The error boxes the start-up sequence shows are closed at once and reported: the picture is
// the window the user sees once they have closed them.
bool reportErrorBoxes = true;  // --layout leaves the errors to check's own report
int errorBoxesShown = 0;

void CloseMessageBoxes(void* language) {
    for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window)) {
        if (auto* box = dynamic_cast<autorun::MessageBox*>(window); box != nullptr && box->shown()) {
            ++errorBoxesShown;
            if (reportErrorBoxes) std::cerr << "autorun-disc preview: " << static_cast<const Language*>(language)->name
                      << ": the launcher shows the error box \"" << autorun::PrintableText(box->Text()) << "\"\n";
            box->hide();
            break;  // the list of windows has changed
        }
    }
    Fl::repeat_timeout(0.05, CloseMessageBoxes, language);
}

// The first visible menu button whose action lists components (it opens page 2).
int ComponentButton(const autorun::WiredLauncher& launcher) {
    const autorun::LauncherState& state = launcher.State();
    for (int i = 0; i < autorun::kMenuButtonCount; ++i) {
        const autorun::LaunchItem& item = state.MenuItems[static_cast<std::size_t>(i)];
        if (!item.Caption.empty() && autorun::Contains(item.ButtonAction, "Action")) return i + 1;
    }
    return 0;
}

void WritePicture(const autorun::TInstallWindows& window, const fs::path& file) {
    const autorun::RgbPicture picture = autorun::CaptureWindow(window);
    autorun::ReplaceFile(file.string(), autorun::EncodePng(picture.width, picture.height, picture.rgb));
    std::cout << file.string() << '\n';
}

// Opens page 2 as a click in the centre of the menu button does: the pointer stays there, and
// where that lies over the check list the list follows it.
void OpenComponentPage(autorun::WiredLauncher& launcher) {
    const int number = ComponentButton(launcher);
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

// As the Linux launcher of a user of that language loads (AUTORUN_CODEPAGE still overrides).
autorun::LoaderEnvironment EnvironmentOf(const Language& language) {
    autorun::LoaderEnvironment environment = autorun::LoaderEnvironment::FromProcess();
    environment.language = language.number;
    const char* override = std::getenv("AUTORUN_CODEPAGE");
    environment.codePage = autorun::ChooseAnsiCodePage(override ? override : "", language.localeName);
    environment.system = autorun::HostSystem::Linux;
    return environment;
}

// The largest window of the languages asked for, at the factor asked for: the private X
// server's screen must hold it, or the window's picture cannot be taken. A configuration that
// does not load asks for nothing here (the preview reports its error box).
autorun::ScreenSize LargestWindow(const Request& request) {
    autorun::ScreenSize largest;
    const auto scaled = [&](const autorun::LoadedConfig& config, const char* key, autorun::CodePage cp) {
        const double side = std::ceil(autorun::StrToInt(autorun::ConfigText(config, key, cp)) * request.scale);
        return static_cast<int>(std::clamp(side, 0.0, static_cast<double>(autorun::kLargestWindowSide)));
    };
    for (const Language* language : request.languages) {
        const autorun::LoaderEnvironment environment = EnvironmentOf(*language);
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

void Preview(const Language& language, const Request& request, const fs::path& out) {
    const autorun::LoaderEnvironment environment = EnvironmentOf(language);
    Fl::add_timeout(0.05, CloseMessageBoxes, const_cast<Language*>(&language));
    autorun::WiredLauncher launcher(environment, request.scale);
    autorun::TInstallWindows& window = launcher.Window();
    window.ShowPlaced();
    for (int page : request.pages) {
        if (page == 2) OpenComponentPage(launcher);
        WritePicture(window, out / (std::string(language.name) + "-page" + std::to_string(page) + ".png"));
    }
    Fl::remove_timeout(CloseMessageBoxes);
    window.hide();
    Fl::flush();
}

struct Box {
    int x, y, w, h;
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    std::string Shown() const {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + " x " + std::to_string(h) + ")";
    }
};

// Languages that fall back to the default entry lay it out again: each line once.
void PrintFinding(const autorun::WiredLauncher& launcher, const std::string& key, const std::string& message) {
    static std::set<std::string> printed;
    const autorun::LoadedConfig& config = launcher.State().config;
    const std::string entry = config.entryName->substr(autorun::kLauncherArchiveFolder.size());
    const std::string line = entry + " [" + config.edition + "] " + key + "\terror\t" + message + '\n';
    if (printed.insert(line).second) std::cout << line;
}

// The visible menu buttons as the window laid them out: overlapping, or past the page's edge.
void CheckLayout(const Language& language) {
    const autorun::LoaderEnvironment environment = EnvironmentOf(language);
    Fl::add_timeout(0.05, CloseMessageBoxes, const_cast<Language*>(&language));
    const int errorBoxesBefore = errorBoxesShown;
    // The configuration's own pixels, whatever the display's density: the findings name them.
    autorun::WiredLauncher launcher(environment, autorun::kUnscaled);
    const autorun::TInstallWindows& window = launcher.Window();
    Fl::remove_timeout(CloseMessageBoxes);
    // After an error box the start-up sequence stopped part way, and the buttons it did not
    // reach lie where nothing put them: check reports the error itself.
    if (errorBoxesShown != errorBoxesBefore) return;
    if (!launcher.State().config.entryName || launcher.State().config.addedItems.empty()) return;
    std::vector<std::pair<int, Box>> shown;
    for (int i = 1; i <= autorun::kMenuButtonCount; ++i) {
        const autorun::TInstallButton& button = window.MenuButton(i);
        if (button.visible()) shown.push_back({i, Box{button.x(), button.y(), button.w(), button.h()}});
    }
    const int width = window.Page1->w(), height = window.Page1->h();
    for (std::size_t a = 0; a < shown.size(); ++a) {
        const auto& [number, box] = shown[a];
        const std::string name = "button " + std::to_string(number) + " " + box.Shown();
        if (box.x + box.w > width || box.y + box.h > height) {
            PrintFinding(launcher, "Button" + std::to_string(number) + (box.x + box.w > width ? "Left" : "Top"),
                         name + " reaches past the edge of the " + std::to_string(width) + " x " + std::to_string(height) +
                             " window (the buttons are as wide as the longest button text)");
        }
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            if (!box.Overlaps(shown[b].second)) continue;
            PrintFinding(launcher, "Button" + std::to_string(shown[b].first) + "Top",
                         "button " + std::to_string(shown[b].first) + " " + shown[b].second.Shown() + " overlaps " + name);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Request> request;
    try {
        request = Parse(argc, argv);
    } catch (const autorun::Error& e) {
        std::cerr << "autorun-disc preview: " << e.what() << '\n';
        return 2;
    }
    if (!request) {
        std::cerr << "usage: autorun-disc preview [DIR] --out DIR [--lang de|en|es|fr|ja|all] [--page 1|2|all] "
                     "[--scale FACTOR]\n";
        return 2;
    }
    try {
        const fs::path out = request->layout ? fs::path() : fs::absolute(request->out);
        if (!request->layout) fs::create_directories(out);
        if (!fs::is_directory(request->directory)) throw autorun::Error(request->directory + " is not a directory");
        // What `medium` refuses to pack fails a preview; the layout's measuring leaves it out
        // (check reports it).
        const autorun::StagedMedium medium(request->directory, request->layout ? autorun::StagedMedium::Refused::LeaveOut
                                                                               : autorun::StagedMedium::Refused::Fail);
        if (chdir(medium.Path().c_str()) != 0) throw autorun::Error("cannot enter " + medium.Path().string());
        const autorun::PrivateXServer server(request->layout ? autorun::kPrivateScreen : LargestWindow(*request));
        Fl::visual(FL_RGB);
        if (request->layout) {
            fl_open_display();
            reportErrorBoxes = false;
        }
        for (const Language* language : request->languages) {
            if (request->layout) CheckLayout(*language);
            else Preview(*language, *request, out);
        }
        return !request->layout && errorBoxesShown > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "autorun-disc preview: " << autorun::PrintableText(e.what(), true) << '\n';
        return 1;
    }
}
