// autorun-disc: the authoring tool for people who make installation media. Finds the
// sub-command, reads its arguments and runs it; every error ends here, as one message.
//   exit status 0: done; 1: the command failed (the message says why); 2: a usage error
#include <iostream>
#include <string>
#include <vector>

#include "app/disc/commands.h"
#include "authoring/interruption.h"

namespace {

using autorun::disc::CommandSpec;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

const CommandSpec* FindCommand(const std::string& name) {
    for (const CommandSpec& command : autorun::disc::DiscCommands()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

int UsageError(const std::string& who, const std::string& message, const std::string& helpCommand) {
    std::cerr << who << ": " << message << "\nTry '" << helpCommand << " --help' for more information.\n";
    return kUsage;
}

int RunCommand(const CommandSpec& command, const std::vector<std::string>& words) {
    const std::string who = "autorun-disc " + command.name;
    try {
        const auto arguments = autorun::disc::ParseArguments(command, words);
        if (!arguments) {
            autorun::disc::WriteCommandHelp(std::cout, command);
            return 0;
        }
        return command.run(*arguments);
    } catch (const autorun::disc::UsageError& e) {
        return UsageError(who, e.what(), who);
    } catch (const autorun::disc::CommandFailure& e) {
        std::cerr << "autorun-disc: " << e.what() << '\n';
        return e.Status();
    } catch (const std::exception& e) {
        std::cerr << "autorun-disc: " << autorun::UserMessage(e) << '\n';
        return kFailed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        autorun::disc::WriteToolHelp(std::cout, autorun::disc::DiscCommands());
        return 0;
    }
    if (first == "--version" || first == "-V") {
        std::cout << "autorun-disc " << AUTORUN_VERSION << '\n';
        return 0;
    }
    if (first.empty()) return UsageError("autorun-disc", "no command given", "autorun-disc");
    const CommandSpec* command = FindCommand(first);
    if (command == nullptr) {
        const std::string what = first[0] == '-' ? "unknown option '" : "unknown command '";
        return UsageError("autorun-disc", what + first + "'", "autorun-disc");
    }
    try {
        return RunCommand(*command, std::vector<std::string>(argv + 2, argv + argc));
    } catch (const autorun::Interruption& interruption) {
        autorun::EndByInterruption(interruption);  // what was begun is removed by now
    }
}
