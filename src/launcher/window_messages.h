#pragma once
// Registered window messages. The same name always gets the same identifier, from 0xC000 up:
// on Windows the system's (RegisterWindowMessageA), elsewhere a table of the process's own.
#include <cstdint>
#include <string_view>

namespace autorun {

constexpr std::uint16_t kFirstRegisteredMessage = 0xC000;

// The identifier of the message name, registering it on first use.
std::uint16_t RegisterWindowMessageName(std::string_view name);

}  // namespace autorun
