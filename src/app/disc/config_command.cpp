// autorun-disc config [--platform linux|windows] [--lang de|en|es|fr|ja] [DIR]
#include <iostream>
#include <memory>
#include <optional>

#include "app/disc/commands.h"
#include "app/disc/working_folder.h"
#include "authoring/interruption.h"
#include "authoring/staged_medium.h"
#include "config/config_loader.h"
#include "config/config_report.h"
#include "platform/text/languages.h"

namespace autorun::disc {

namespace {

// Loads as a user of that language would: its language number and the code page of its locale
// (AUTORUN_CODEPAGE still overrides it, as in the launcher).
void AskAs(LoaderEnvironment& environment, const std::string& code) {
    const Language* language = LanguageOfCode(code);
    if (language == nullptr) throw UsageError("no language '" + code + "'");
    environment.language = language->number;
    environment.codePage = CodePageOf(*language);
}

// A medium is read where it is; a project as the medium it becomes (staged_medium.h).
std::unique_ptr<StagedMedium> Stage(const std::string& directory) {
    EnterFolder(directory);  // a folder that cannot be entered is a usage error, as before
    const InterruptionWatch watch;  // Ctrl-C while packing removes the staged folder
    auto staged = std::make_unique<StagedMedium>(".", StagedMedium::Refused::Fail);
    EnterFolder(staged->Path().string());
    return staged;
}

}  // namespace

int RunConfig(const ParsedArguments& arguments) {
    const auto staged = Stage(arguments.positional.empty() ? "." : arguments.positional[0]);
    auto environment = LoaderEnvironment::FromProcess();
    if (const auto platform = arguments.Value("--platform")) {
        environment.system = *platform == "windows" ? HostSystem::Windows : HostSystem::Linux;
    }
    if (const auto language = arguments.Value("--lang")) AskAs(environment, *language);
    LoadedConfig config;
    std::optional<std::string> error;
    try {
        GetConfig(config, environment, nullptr);
    } catch (const std::exception& e) {
        error = UserMessage(e);  // part of the report, as the launcher's error box would show it
    }
    WriteConfigReport(std::cout, config, environment, error);
    std::cout.flush();
    return error ? 1 : 0;
}

}  // namespace autorun::disc
