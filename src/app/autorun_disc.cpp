// autorun-disc: the authoring tool for people who make installation media. Finds the
// sub-command, reads its arguments and runs it; every error ends here, as one message.
//   exit status 0: done; 1: the command failed (the message says why); 2: a usage error
#include <iostream>
#include <string>
#include <vector>

#include "app/disc/commands.h"
#include "app/disc/tool_arguments.h"
#include "authoring/interruption.h"
#include "authoring/nearest_name.h"
#include "platform/text/printable_text.h"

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

// "; did you mean 'check'?" for a command name one slip away from a real one, else nothing.
std::string Suggestion(const std::string& name) {
    std::vector<std::string> names;
    for (const CommandSpec& command : autorun::disc::DiscCommands()) names.push_back(command.name);
    const std::string nearest = autorun::SuggestName(name, names);
    return nearest.empty() ? "" : "; did you mean '" + nearest + "'?";
}

int UsageError(const std::string& who, const std::string& message, const std::string& helpCommand) {
    std::cerr << who << ": " << autorun::PrintableText(message) << "\nTry '" << helpCommand
              << " --help' for more information.\n";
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
        std::cerr << "autorun-disc: " << autorun::PrintableText(e.what(), true) << '\n';
        return e.Status();
    } catch (const std::exception& e) {
        // Messages name files and keys of the medium: shown with their control characters escaped.
        std::cerr << "autorun-disc: " << autorun::PrintableText(autorun::UserMessage(e), true) << '\n';
        return kFailed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words = autorun::disc::ToolArguments(argc, argv);
    const std::string first = words.empty() ? "" : words[0];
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
        if (first[0] == '-') return UsageError("autorun-disc", "unknown option '" + first + "'", "autorun-disc");
        return UsageError("autorun-disc", "unknown command '" + first + "'" + Suggestion(first), "autorun-disc");
    }
    try {
        return RunCommand(*command, std::vector<std::string>(words.begin() + 1, words.end()));
    } catch (const autorun::Interruption& interruption) {
        autorun::EndByInterruption(interruption);  // what was begun is removed by now
    }
}
