// autorun-disc: the authoring tool for people who make installation media.
//   autorun-disc pack SRC_DIR OUT.jar   packs every file under SRC_DIR into a ZIP archive
//   autorun-disc config [--platform linux|windows] [DIR]
//                                       loads DIR's configuration as that system's launcher does
//                                       (this system's by default) and reports it
//   autorun-disc medium SRC_DIR OUT_DIR [--iso FILE] [--label LABEL] [--force] [--launcher FILE]
//                       [--windows-launcher FILE]
//                                       writes the whole medium from a medium project, and its ISO image
//   autorun-disc check [--all-editions] [--layout] [--json] [DIR]
//                                       reports every fault of a medium or a medium project
//   autorun-disc init DIR [--title TEXT]
//                                       writes a new medium project
//   autorun-disc preview [DIR] --out DIR [--lang de|en|es|fr|ja|all] [--page 1|2|all]
//                                       PNG pictures of the launcher's window (autorun-disc-preview)
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/medium_check.h"
#include "authoring/medium_writer.h"
#include "app/sibling_program_posix.h"
#include "authoring/project_init.h"
#include "authoring/portable_launcher.h"
#include "authoring/zip_writer.h"
#include "config/config_loader.h"
#include "config/config_report.h"
#include "platform/error.h"

namespace {

// One usage line per sub-command, in the order the usage message lists them.
struct SubCommandUsage {
    const char* name;
    const char* usage;
};
const SubCommandUsage kUsages[] = {
    {"pack", "autorun-disc pack SRC_DIR OUT.jar"},
    {"config", "autorun-disc config [--platform linux|windows] [DIR]"},
    {"medium", "autorun-disc medium SRC_DIR OUT_DIR [--iso FILE] [--label LABEL] [--force] [--launcher FILE]\n"
               "                           [--windows-launcher FILE]"},
    {"check", "autorun-disc check [--all-editions] [--layout] [--json] [DIR]"},
    {"init", "autorun-disc init DIR [--title TEXT]"},
    {"preview", "autorun-disc preview [DIR] --out DIR [--lang de|en|es|fr|ja|all] [--page 1|2|all]"},
};

int Usage() {
    const char* lead = "usage: ";
    for (const SubCommandUsage& usage : kUsages) {
        std::cerr << lead << usage.usage << '\n';
        lead = "       ";
    }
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

// Reads SRC_DIR OUT_DIR and the options; nothing on a usage error.
std::optional<autorun::MediumRequest> ParseMediumArguments(int argc, char** argv) {
    autorun::MediumRequest request;
    request.launcher = autorun::DefaultPortableLauncher();
    std::vector<std::string> folders;
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--force") request.force = true;
        else if (word == "--iso" && hasValue) request.image = argv[++i];
        else if (word == "--label" && hasValue) request.label = argv[++i];
        else if (word == "--launcher" && hasValue) request.launcher = argv[++i];
        else if (word == "--windows-launcher" && hasValue) request.windowsLauncher = argv[++i];
        else if (word.rfind("--", 0) != 0) folders.push_back(word);
        else return std::nullopt;
    }
    if (folders.size() != 2) return std::nullopt;
    request.project = folders[0];
    request.output = folders[1];
    return request;
}

int RunMedium(const autorun::MediumRequest& request) {
    try {
        const autorun::MediumWritten written = autorun::WriteMedium(request);
        std::cerr << "autorun-disc: wrote the medium " << request.output << " (install.jar: " << written.packedFiles
                  << " files; launcher for linux-" << written.machine << ", glibc " << written.glibcVersion
                  << " or newer; " << (written.windowsLauncher ? "autorun.exe for Windows" : "no Windows launcher")
                  << ")";
        if (request.image) std::cerr << " and its ISO image " << *request.image << " labelled \"" << written.label << '"';
        std::cerr << '\n';
        return 0;
    } catch (const autorun::Error& e) {
        std::cerr << "autorun-disc: " << e.what() << '\n';
        return 1;
    }
}

struct CheckOptions {
    bool json = false;
    bool layout = false;
};

// Reads [--all-editions] [--layout] [--json] [DIR]; nothing on a usage error.
std::optional<autorun::CheckRequest> ParseCheckArguments(int argc, char** argv, CheckOptions* options) {
    autorun::CheckRequest request;
    bool directoryGiven = false;
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--all-editions") request.allEditions = true;
        else if (word == "--json") options->json = true;
        else if (word == "--layout") options->layout = true;
        else if (word.rfind("--", 0) != 0 && !directoryGiven) {
            request.directory = word;
            directoryGiven = true;
        } else {
            return std::nullopt;
        }
    }
    return request;
}

// The menu buttons as the launcher's window lays them out, measured by autorun-disc-preview
// (it holds the window toolkit and needs an X server): one "WHERE<tab>error<tab>message" a line.
void AddLayoutFindings(const autorun::CheckRequest& request, autorun::Findings& findings) {
    const autorun::SiblingResult result =
        autorun::RunSibling("autorun-disc-preview", {request.directory.empty() ? "." : request.directory, "--layout"});
    if (result.status != 0) throw autorun::Error("the layout could not be measured (autorun-disc-preview failed)");
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find('\t'), second = line.find('\t', first + 1);
        if (second == std::string::npos) continue;
        findings.Add(line.substr(0, first), autorun::Severity::Error, line.substr(second + 1));
    }
}

int RunCheck(const autorun::CheckRequest& request, const CheckOptions& options) {
    const bool json = options.json;
    try {
        autorun::CheckOutcome outcome = autorun::CheckMedium(request);
        if (options.layout) AddLayoutFindings(request, outcome.findings);
        if (json) autorun::WriteFindingsJson(std::cout, outcome.findings, outcome.summary);
        else autorun::WriteFindingsText(std::cout, outcome.findings, outcome.summary);
        std::cout.flush();
        return outcome.findings.Count(autorun::Severity::Error) > 0 ? 1 : 0;
    } catch (const autorun::Error& e) {
        std::cerr << "autorun-disc: " << e.what() << '\n';
        return 2;
    }
}

// Reads DIR [--title TEXT]; nothing on a usage error.
std::optional<autorun::InitRequest> ParseInitArguments(int argc, char** argv) {
    autorun::InitRequest request;
    bool directoryGiven = false;
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--title" && i + 1 < argc) request.title = argv[++i];
        else if (word.rfind("--", 0) != 0 && !directoryGiven) {
            request.directory = word;
            directoryGiven = true;
        } else {
            return std::nullopt;
        }
    }
    if (!directoryGiven) return std::nullopt;
    return request;
}

int RunInit(const autorun::InitRequest& request) {
    try {
        autorun::WriteNewProject(request);
        std::cerr << "autorun-disc: wrote the medium project " << request.directory << " (autorun-disc check "
                  << request.directory << ", then autorun-disc medium " << request.directory << " OUT_DIR)\n";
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
    if (command == "medium") {
        const auto request = ParseMediumArguments(argc, argv);
        return request ? RunMedium(*request) : Usage();
    }
    if (command == "check") {
        CheckOptions options;
        const auto request = ParseCheckArguments(argc, argv, &options);
        return request ? RunCheck(*request, options) : Usage();
    }
    if (command == "preview") {
        // The pictures come from the launcher's window: a program of its own holds the toolkit.
        const std::string failure = autorun::ExecSibling("autorun-disc-preview", {argv + 2, argv + argc});
        std::cerr << "autorun-disc: " << failure << '\n';
        return 1;
    }
    if (command == "init") {
        const auto request = ParseInitArguments(argc, argv);
        return request ? RunInit(*request) : Usage();
    }
    return Usage();
}
