/*
 * Counts findings and writes them as text lines or as one JSON object. Findings::Add passes each
 * finding to the sink if there is one and stores it otherwise; FindingsWriter::End writes the
 * stored ones and then the totals. The counts include both kinds, so the totals also hold when the
 * findings went to a sink. End closes the JSON object, so it must be the writer's last call.
 */
#include "authoring/check_findings.h"

#include "platform/text/printable_text.h"
#include "platform/trace.h"

namespace autorun {

namespace {

const char* SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error: return "error";
        case Severity::Warning: return "warning";
        case Severity::Note: return "note";
    }
    // A value that the switch does not name is shown as an error.
    return "error";
}

// Only for words that take a plain s, which is why End spells out entry and entries itself. A
// count of 0 gives "0 errors".
std::string Plural(int count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// The first few words, and how many more there are: a text of 30,000 editions gets one line.
std::string Joined(const std::vector<std::string>& words) {
    constexpr std::size_t kNamed = 5;
    std::string joined;
    for (std::size_t i = 0; i < words.size() && i < kNamed; ++i) joined += (i ? ", " : "") + PrintableText(words[i]);
    // Seven words give the first five, then " and 2 more".
    if (words.size() > kNamed) joined += " and " + std::to_string(words.size() - kNamed) + " more";
    return joined;
}

}  // namespace

void Findings::Add(std::string where, Severity severity, std::string message) {
    // The severity's value is the index, so it must stay within counts_.
    ++counts_[static_cast<int>(severity)];
    Finding finding{std::move(where), severity, std::move(message)};
    if (sink_) sink_(finding);
    else all_.push_back(std::move(finding));
}

void FindingsWriter::Write(const Finding& f) {
    if (!json_) {
        out_ << PrintableText(f.where) << ": " << SeverityName(f.severity) << ": " << PrintableText(f.message) << '\n';
        return;
    }
    // The first finding opens the array and later ones start with a comma, so none is left over at
    // the end.
    out_ << (first_ ? "{\"findings\":[" : ",") << "\n{\"where\":" << JsonString(f.where) << ",\"severity\":\""
         << SeverityName(f.severity) << "\",\"message\":" << JsonString(f.message) << '}';
    first_ = false;
}

void FindingsWriter::End(const Findings& findings, const CheckSummary& summary) {
    for (const Finding& f : findings.All()) Write(f);
    if (!json_) {
        out_ << "check: " << Plural(findings.Count(Severity::Error), "error") << ", "
             << Plural(findings.Count(Severity::Warning), "warning") << ", "
             << Plural(findings.Count(Severity::Note), "note") << " in " << summary.entries
             << (summary.entries == 1 ? " entry" : " entries") << " (edition " << Joined(summary.editions) << ")\n";
        return;
    }
    // If no finding was written, the array is still unopened, and End opens it so that it comes
    // out empty.
    out_ << (first_ ? "{\"findings\":[" : "") << "],\n\"errors\":" << findings.Count(Severity::Error)
         << ",\"warnings\":" << findings.Count(Severity::Warning) << ",\"notes\":" << findings.Count(Severity::Note)
         << ",\"entries\":" << summary.entries << ",\"editions\":[";
    for (std::size_t i = 0; i < summary.editions.size(); ++i) {
        out_ << (i ? "," : "") << JsonString(summary.editions[i]);
    }
    out_ << "]}\n";
}

// The writer is new, so it shows only stored findings; those given to a sink appear in the counts
// alone.
void WriteFindingsText(std::ostream& out, const Findings& findings, const CheckSummary& summary) {
    FindingsWriter(out, false).End(findings, summary);
}

void WriteFindingsJson(std::ostream& out, const Findings& findings, const CheckSummary& summary) {
    FindingsWriter(out, true).End(findings, summary);
}

}  // namespace autorun
