#pragma once
// What `autorun-disc check` found on a medium, and the two ways it is written: one line per
// finding ("WHERE: error|warning|note: message") with a summary line naming the first five
// editions (and counting the others), or JSON for scripts (every edition). The medium's
// control characters are escaped in both.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace autorun {

// An error is a fault a user meets (an error box, a button that starts nothing, a missing
// picture); a warning is most likely a mistake; a note names a condition outside the medium.
enum class Severity { Error, Warning, Note };

struct Finding {
    std::string where;  // the entry, section and key, or the file (UTF-8)
    Severity severity;
    std::string message;  // UTF-8
};

// The findings of one check, kept; or, with a sink, handed on as they are found and only
// counted, so that a medium with millions of faults costs no memory for them.
class Findings {
public:
    using Sink = std::function<void(const Finding&)>;
    Findings() = default;
    explicit Findings(Sink sink) : sink_(std::move(sink)) {}

    void Add(std::string where, Severity severity, std::string message);
    const std::vector<Finding>& All() const { return all_; }  // the kept ones
    int Count(Severity severity) const { return counts_[static_cast<int>(severity)]; }

private:
    Sink sink_;
    std::vector<Finding> all_;
    int counts_[3] = {0, 0, 0};
};

// What the summary names besides the counts.
struct CheckSummary {
    int entries = 0;  // properties entries checked
    std::vector<std::string> editions;
};

void WriteFindingsText(std::ostream& out, const Findings& findings, const CheckSummary& summary);
void WriteFindingsJson(std::ostream& out, const Findings& findings, const CheckSummary& summary);

// The same two forms written as the findings come (a sink for Findings), then the end.
class FindingsWriter {
public:
    FindingsWriter(std::ostream& out, bool json) : out_(out), json_(json) {}
    void Write(const Finding& finding);
    void End(const Findings& findings, const CheckSummary& summary);

private:
    std::ostream& out_;
    bool json_;
    bool first_ = true;
};

}  // namespace autorun
