// Registered window messages on POSIX: a table of the process's own.
#include "launcher/window_messages.h"

#include <map>
#include <string>

#include "platform/error.h"

namespace autorun {

std::uint16_t RegisterWindowMessageName(std::string_view name) {
    static std::map<std::string, std::uint16_t, std::less<>> table;
    const auto found = table.find(name);
    if (found != table.end()) return found->second;
    const std::size_t next = kFirstRegisteredMessage + table.size();
    if (next > 0xFFFF) throw Error("No more window messages can be registered");
    const auto id = static_cast<std::uint16_t>(next);
    table.emplace(std::string(name), id);
    return id;
}

}  // namespace autorun
