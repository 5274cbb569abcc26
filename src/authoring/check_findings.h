#pragma once
// What `autorun-disc check` found on a medium, and the two ways it is written: one line per
// finding ("WHERE: error|warning|note: message") with a summary line, or JSON for scripts.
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

class Findings {
public:
    void Add(std::string where, Severity severity, std::string message);
    const std::vector<Finding>& All() const { return all_; }
    int Count(Severity severity) const;

private:
    std::vector<Finding> all_;
};

// What the summary names besides the counts.
struct CheckSummary {
    int entries = 0;  // properties entries checked
    std::vector<std::string> editions;
};

void WriteFindingsText(std::ostream& out, const Findings& findings, const CheckSummary& summary);
void WriteFindingsJson(std::ostream& out, const Findings& findings, const CheckSummary& summary);

}  // namespace autorun
