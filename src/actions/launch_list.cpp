#include "actions/launch_list.h"

#include "config/conversions.h"
#include "platform/error.h"
#include "platform/text/text_ops.h"

namespace autorun {

std::size_t FillLaunchList(LaunchActArray& slots, std::string_view actionList) {
    for (LaunchAct& slot : slots) slot = LaunchAct{};
    std::size_t used = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = actionList.find(',', start);
        const std::string_view name = actionList.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (!name.empty() && used < slots.size()) slots[used++].Name = std::string(name);
        if (comma == std::string_view::npos) return used;
        start = comma + 1;
    }
}

std::string ActionNumberText(std::string_view name, CodePage cp) {
    return StringReplace(name, "Action", "", cp);
}

const Actions& CatalogueEntryOf(const LauncherState& state, std::string_view name) {
    const std::int32_t number = StrToInt(ActionNumberText(name, state.cp()));
    if (number < 1 || static_cast<std::size_t>(number) > state.ActionCatalogue.size()) {
        throw Error("Range check error");
    }
    return state.ActionCatalogue[static_cast<std::size_t>(number) - 1];
}

}  // namespace autorun
