// autorun-disc check [--all-editions] [--layout] [--json] [DIR]
#include <iostream>
#include <sstream>

#include "app/disc/commands.h"
#include "app/disc/preview_program.h"
#include "authoring/medium_check.h"

namespace autorun::disc {

namespace {

constexpr int kUnreadable = 2;  // the medium could not be read: no findings to speak of

// The menu buttons as the launcher's window lays them out, measured by the preview program:
// one "WHERE<tab>error<tab>message" a line.
void AddLayoutFindings(const CheckRequest& request, Findings& findings) {
    std::istringstream lines(MeasureMenuLayout(request.directory));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t first = line.find('\t'), second = line.find('\t', first + 1);
        if (second == std::string::npos) continue;
        findings.Add(line.substr(0, first), Severity::Error, line.substr(second + 1));
    }
}

CheckOutcome Check(const ParsedArguments& arguments, FindingsWriter& writer) {
    CheckRequest request;
    request.sink = [&writer](const Finding& finding) { writer.Write(finding); };
    if (!arguments.positional.empty()) request.directory = arguments.positional[0];
    request.allEditions = arguments.Has("--all-editions");
    try {
        CheckOutcome outcome = CheckMedium(request);
        if (arguments.Has("--layout")) AddLayoutFindings(request, outcome.findings);
        return outcome;
    } catch (const Error& e) {
        throw CommandFailure(e.what(), kUnreadable);
    }
}

}  // namespace

int RunCheck(const ParsedArguments& arguments) {
    // The findings are written as they are found; a medium that cannot be read has none.
    FindingsWriter writer(std::cout, arguments.Has("--json"));
    const CheckOutcome outcome = Check(arguments, writer);
    writer.End(outcome.findings, outcome.summary);
    std::cout.flush();
    return outcome.findings.Count(Severity::Error) > 0 ? 1 : 0;
}

}  // namespace autorun::disc
