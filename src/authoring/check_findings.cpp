#include "authoring/check_findings.h"

#include <algorithm>

#include "platform/trace.h"

namespace autorun {

namespace {

const char* SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error: return "error";
        case Severity::Warning: return "warning";
        case Severity::Note: return "note";
    }
    return "error";
}

std::string Plural(int count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string Joined(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : ", ") + word;
    return joined;
}

}  // namespace

void Findings::Add(std::string where, Severity severity, std::string message) {
    all_.push_back(Finding{std::move(where), severity, std::move(message)});
}

int Findings::Count(Severity severity) const {
    return static_cast<int>(std::count_if(all_.begin(), all_.end(),
                                          [severity](const Finding& f) { return f.severity == severity; }));
}

void WriteFindingsText(std::ostream& out, const Findings& findings, const CheckSummary& summary) {
    for (const Finding& f : findings.All()) out << f.where << ": " << SeverityName(f.severity) << ": " << f.message << '\n';
    out << "check: " << Plural(findings.Count(Severity::Error), "error") << ", "
        << Plural(findings.Count(Severity::Warning), "warning") << ", " << Plural(findings.Count(Severity::Note), "note")
        << " in " << summary.entries << (summary.entries == 1 ? " entry" : " entries") << " (edition "
        << Joined(summary.editions) << ")\n";
}

void WriteFindingsJson(std::ostream& out, const Findings& findings, const CheckSummary& summary) {
    out << "{\"findings\":[";
    bool first = true;
    for (const Finding& f : findings.All()) {
        out << (first ? "" : ",") << "\n{\"where\":" << JsonString(f.where) << ",\"severity\":\""
            << SeverityName(f.severity) << "\",\"message\":" << JsonString(f.message) << '}';
        first = false;
    }
    out << "],\n\"errors\":" << findings.Count(Severity::Error) << ",\"warnings\":" << findings.Count(Severity::Warning)
        << ",\"notes\":" << findings.Count(Severity::Note) << ",\"entries\":" << summary.entries << ",\"editions\":[";
    for (std::size_t i = 0; i < summary.editions.size(); ++i) {
        out << (i ? "," : "") << JsonString(summary.editions[i]);
    }
    out << "]}\n";
}

}  // namespace autorun
