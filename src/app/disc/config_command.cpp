// autorun-disc config [--platform linux|windows] [DIR]
#include <iostream>
#include <optional>

#include "app/disc/commands.h"
#include "app/disc/working_folder.h"
#include "config/config_loader.h"
#include "config/config_report.h"

namespace autorun::disc {

int RunConfig(const ParsedArguments& arguments) {
    if (!arguments.positional.empty()) EnterFolder(arguments.positional[0]);
    auto environment = LoaderEnvironment::FromProcess();
    if (const auto platform = arguments.Value("--platform")) {
        environment.system = *platform == "windows" ? HostSystem::Windows : HostSystem::Linux;
    }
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
