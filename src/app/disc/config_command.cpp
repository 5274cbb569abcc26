// autorun-disc config [--platform linux|windows] [--lang de|en|es|fr|ja] [DIR]
#include <iostream>
#include <memory>
#include <optional>

#include "actions/action_line.h"
#include "app/disc/commands.h"
#include "app/disc/working_folder.h"
#include "authoring/interruption.h"
#include "authoring/staged_medium.h"
#include "config/config_loader.h"
#include "config/config_report.h"
#include "platform/host_system.h"
#include "platform/process/command_line.h"
#include "platform/text/languages.h"
#include "platform/text/locale.h"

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
    EnterFolder(directory);         // a folder that cannot be entered is a usage error, as before
    const InterruptionWatch watch;  // Ctrl-C while packing removes the staged folder
    auto staged = std::make_unique<StagedMedium>(".", StagedMedium::Refused::Fail);
    EnterFolder(staged->Path().u8string());
    return staged;
}

// The program that opens documents ("explorer") on a system other than this one: Linux's
// opener, or Windows' shell under the folder its SystemRoot names there.
std::string OtherSystemsOpener(HostSystem system) {
    if (system == HostSystem::Linux) return std::string(DocumentOpenerOf(HostSystem::Linux));
    return ExplorerCommandFor(10, "%SystemRoot%");
}

}  // namespace

int RunConfig(const ParsedArguments& arguments) {
    const auto staged = Stage(arguments.positional.empty() ? "." : arguments.positional[0]);
    auto environment = LoaderEnvironment::FromProcess();
    if (const auto platform = arguments.Value("--platform")) {
        environment.system = *platform == "windows" ? HostSystem::Windows : HostSystem::Linux;
        if (environment.system != ThisHostSystem())
            environment.explorerCommand = OtherSystemsOpener(environment.system);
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
