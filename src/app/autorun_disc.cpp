// autorun-disc: the authoring tool for people who make installation media.
//   autorun-disc pack SRC_DIR OUT.jar   packs every file under SRC_DIR into a ZIP archive
//   autorun-disc config [DIR]           loads DIR's configuration as the launcher does and reports it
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
                 "       autorun-disc config [DIR]\n";
    return 2;
}

int RunConfig(const char* directory) {
    if (directory != nullptr && chdir(directory) != 0) {
        std::cerr << "autorun-disc: cannot enter " << directory << ": " << std::strerror(errno) << '\n';
        return 2;
    }
    const auto environment = autorun::LoaderEnvironment::FromProcess();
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
    if (command == "config" && argc <= 3) return RunConfig(argc == 3 ? argv[2] : nullptr);
    if (command == "pack" && argc == 4) return RunPack(argv[2], argv[3]);
    return Usage();
}
