#pragma once
// Tracing for people who author media and for the end-to-end tests: with AUTORUN_TRACE=FILE
// every event a user would see or cause is appended to FILE as one JSON object per line
// (texts in UTF-8). Without the variable nothing is written anywhere.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace autorun {

// One field of an event: a text (UTF-8), a whole number, a list of texts, a boolean, or a
// fractional number (written in its shortest form: 1, 1.25).
using TraceValue = std::variant<std::string, std::int64_t, std::vector<std::string>, bool, double>;
using TraceField = std::pair<std::string_view, TraceValue>;

class Trace {
public:
    // Writes {"event":<name>, <fields>...} as one line, when tracing is on.
    static void Event(std::string_view name, std::initializer_list<TraceField> fields = {});
    static bool Enabled();

    // JSON text of one event (exposed for tests).
    static std::string Format(std::string_view name, std::initializer_list<TraceField> fields);
};

// A JSON string literal for UTF-8 text (invalid bytes become U+FFFD).
std::string JsonString(std::string_view utf8);

}  // namespace autorun
