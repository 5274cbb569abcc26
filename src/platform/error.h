#pragma once
// The one error type of the launcher: its message is the text the user sees.
#include <stdexcept>
#include <string>

namespace autorun {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace autorun
