// Splits arbitrary bytes as a command line and resolves its program readings; then uses the
// bytes as a medium's folder and checks that every command line made with it keeps the folder
// whole in the program word (whatever blanks and double quotes it holds).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "actions/action_text.h"
#include "platform/process/command_line.h"
#include "platform/process/process_launch.h"
#include "platform/process/program_resolution.h"

namespace {

std::string WithSlashes(std::string text) {
    for (char& c : text) c = c == '\\' ? '/' : c;
    return text;
}

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

void SplitAndResolve(const std::string& line) {
    (void)autorun::CommandLineToArgv(line);
    std::size_t readings = 0;
    autorun::VisitProgramReadings(line, [&](const autorun::ProgramReading& reading) {
        Expect(readings == 0 || reading.program.size() <= autorun::kLongestProgramPath);
        Expect(reading.argumentsFrom <= line.size());
        (void)autorun::LocateProgram(reading.program);
        ++readings;
        return false;
    });
    Expect(readings <= line.size());
    autorun::VisitProgramReadings(line, [&](const autorun::ProgramReading& reading) {
        (void)autorun::ArgumentsOf(line, reading);
        return true;
    });
}

void FolderStaysWhole(const std::string& folder) {
    // A folder with NUL, "\" or "$" (which the tokens would take) is no case of this rule.
    if (folder.find_first_of(std::string("\\$\0", 3)) != std::string::npos) return;
    using Words = std::vector<std::string>;
    Expect(autorun::CommandLineToArgv(autorun::ExpandActionTokens("$PWD\\setup.sh -s", folder, "J")) ==
           (Words{WithSlashes(folder) + "/setup.sh", "-s"}));
    Expect(autorun::CommandLineToArgv(autorun::MediumCommandLine(folder, "setup/install.sh -x", "disk.id")) ==
           (Words{folder + "/setup/install.sh", "-x", "disk.id"}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SplitAndResolve(bytes);
    FolderStaysWhole(bytes);
    return 0;
}
