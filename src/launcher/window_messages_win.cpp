// Registered window messages on Windows: the system's table, shared by every process of the
// desktop (the shell sends the AutoPlay message by the identifier it registered).
#include <windows.h>

#include <string>

#include "launcher/window_messages.h"
#include "platform/error.h"

namespace autorun {

std::uint16_t RegisterWindowMessageName(std::string_view name) {
    const UINT id = RegisterWindowMessageA(std::string(name).c_str());
    if (id == 0) throw Error("The window message " + std::string(name) + " cannot be registered");
    return static_cast<std::uint16_t>(id);
}

}  // namespace autorun
