// autorun-disc: the authoring tool for people who make installation media.
//   autorun-disc pack SRC_DIR OUT.jar   packs every file under SRC_DIR into a ZIP archive
//   autorun-disc config [--platform linux|windows] [DIR]
//                                       loads DIR's configuration as that system's launcher does
//                                       (this system's by default) and reports it
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "platform/zip/zip_writer.h"
#include "config/config_loader.h"
#include "config/config_report.h"
#include "platform/error.h"

namespace {

int Usage() {
    std::cerr << "usage: autorun-disc pack SRC_DIR OUT.jar\n"
                 "       autorun-disc config [--platform linux|windows] [DIR]\n";
    return 2;
}

struct ConfigArguments {
    const char* directory = nullptr;
    std::optional<autorun::HostSystem> system;
};

// Reads [--platform linux|windows] [DIR]; nothing on a usage error.
std::optional<ConfigArguments> ParseConfigArguments(int argc, char** argv) {
    ConfigArguments arguments;
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--platform" && i + 1 < argc && !arguments.system) {
            const std::string name = argv[++i];
            if (name == "linux") arguments.system = autorun::HostSystem::Linux;
            else if (name == "windows") arguments.system = autorun::HostSystem::Windows;
            else return std::nullopt;
        } else if (word.rfind("--", 0) != 0 && arguments.directory == nullptr) {
            arguments.directory = argv[i];
        } else {
            return std::nullopt;
        }
    }
    return arguments;
}

int RunConfig(const ConfigArguments& arguments) {
    const char* directory = arguments.directory;
    if (directory != nullptr && chdir(directory) != 0) {
        std::cerr << "autorun-disc: cannot enter " << directory << ": " << std::strerror(errno) << '\n';
        return 2;
    }
    auto environment = autorun::LoaderEnvironment::FromProcess();
    if (arguments.system) environment.system = *arguments.system;
    autorun::LoadedConfig config;
    std::optional<std::string> error;
    try {
        autorun::GetConfig(config, environment, nullptr);
    } catch (const autorun::Error& e) {
        error = e.what();
    }
    autorun::WriteConfigReport(std::cout, config, environment, error);
    std::cout.flush();
    return error ? 1 : 0;
}

int RunPack(const char* sourceDirectory, const char* archivePath) {
    try {
        const std::size_t files = autorun::PackDirectory(sourceDirectory, archivePath);
        std::cerr << "autorun-disc: packed " << files << " files into " << archivePath << '\n';
        return 0;
    } catch (const autorun::Error& e) {
        std::cerr << "autorun-disc: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "config") {
        const auto arguments = ParseConfigArguments(argc, argv);
        return arguments ? RunConfig(*arguments) : Usage();
    }
    if (command == "pack" && argc == 4) return RunPack(argv[2], argv[3]);
    return Usage();
}
