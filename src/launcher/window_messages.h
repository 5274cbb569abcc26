#pragma once
// Registered window messages: a per-process table of message names. The same name always gets
// the same identifier; identifiers count up from 0xC000, as registered messages do on Windows.
#include <cstdint>
#include <string_view>

namespace autorun {

constexpr std::uint16_t kFirstRegisteredMessage = 0xC000;

// The identifier of the message name, registering it on first use.
std::uint16_t RegisterWindowMessage(std::string_view name);

}  // namespace autorun
