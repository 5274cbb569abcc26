/*
 * Turns the preview program's words into a checked request and supplies the steps its two forms
 * share afterwards. Parsing runs on the preview command's own option table plus --layout, then
 * resolves the option texts into language pointers and page numbers. A caller takes a language
 * from the request, builds its environment, loads the launcher, and uses the menu state to find
 * the button that leads to page 2. Nothing is kept between calls except the option table.
 */
#include "app/preview/preview_request.h"

#include "actions/action_kind.h"
#include "app/disc/preview_spec.h"
#include "authoring/preview_scale.h"
#include "config/archive_layout.h"

namespace autorun::preview {

namespace {

// The preview command's own options, and --layout, which `check --layout` asks for.
const disc::CommandSpec& ProgramCommand() {
    // Built on the first call and kept for the whole run, because the caller gets a reference.
    static const disc::CommandSpec command = [] {
        disc::CommandSpec made = disc::PreviewCommand();
        made.options.push_back({"--layout", "", {}, "measure the menu buttons instead of writing pictures"});
        return made;
    }();
    return command;
}

}  // namespace

std::optional<PreviewRequest> ParsePreviewRequest(const std::vector<std::string>& words) {
    std::optional<disc::ParsedArguments> arguments;
    try {
        arguments = disc::ParseArguments(ProgramCommand(), words);
    } catch (const disc::UsageError&) {
        // Only a usage error becomes an empty result. The scale is read after this block, so an
        // Error from PreviewScaleFactor reaches the caller.
        return std::nullopt;
    }
    if (!arguments) return std::nullopt;
    PreviewRequest request;
    if (!arguments->positional.empty()) request.directory = arguments->positional.front();
    request.out = arguments->Value("--out").value_or("");
    request.layout = arguments->Has("--layout");
    if (const auto scale = arguments->Value("--scale")) request.scale = PreviewScaleFactor(*scale);
    const std::string lang = arguments->Value("--lang").value_or("all");
    const std::string page = arguments->Value("--page").value_or("all");
    // An unknown code matches no entry and leaves the list empty, which is refused below. The
    // request points into the table and copies nothing.
    for (const Language& language : Languages()) {
        if (lang == "all" || lang == language.code) request.languages.push_back(&language);
    }
    if (page == "all" || page == "1") request.pages.push_back(1);
    if (page == "all" || page == "2") request.pages.push_back(2);
    // Exactly one of --out and --layout must be given: with neither the comparison is true ==
    // true, with both it is false == false, and either way the request is refused.
    if (request.out.empty() == !request.layout || request.languages.empty() || request.pages.empty())
        return std::nullopt;
    return request;
}

std::string PreviewUsage() {
    std::string languages;
    for (const std::string& code : disc::LanguageChoices(true)) languages += (languages.empty() ? "" : "|") + code;
    return "usage: autorun-disc preview [DIR] --out DIR [--lang " + languages + "] [--page 1|2|all] [--scale FACTOR]";
}

LoaderEnvironment PreviewEnvironment(const Language& language, HostSystem system) {
    LoaderEnvironment environment = LoaderEnvironment::FromProcess();
    environment.language = language.number;
    environment.codePage = CodePageOf(language);
    environment.system = system;
    return environment;
}

int ComponentListButton(const LauncherState& state) {
    for (int i = 0; i < kMenuButtonCount; ++i) {
        const LaunchItem& item = state.MenuItems[static_cast<std::size_t>(i)];
        // A button without a caption is not visible, so its action does not count. Results start
        // at 1, which leaves 0 free for none.
        if (!item.Caption.empty() &&
            KindOfAction(item.ButtonAction, ActionSource::MenuButton) == ActionKind::ComponentList) {
            return i + 1;
        }
    }
    return 0;
}

std::string PictureName(const Language& language, int page) {
    return std::string(language.code) + "-page" + std::to_string(page) + ".png";
}

std::vector<std::string> LayoutFaultLines(const LoadedConfig& config, const std::vector<LaidOutButton>& shown,
                                          int width, int height) {
    std::vector<std::string> lines;
    if (!config.entryName || config.addedItems.empty()) return lines;
    // Cuts by length alone, so entryName must begin with kLauncherArchiveFolder.
    const std::string entry = config.entryName->substr(kLauncherArchiveFolder.size());
    for (const LayoutFault& fault : LaidOutButtonFaults(shown, width, height))
        lines.push_back(entry + " [" + config.edition + "] " + fault.key + "\terror\t" + fault.message + '\n');
    return lines;
}

}  // namespace autorun::preview
