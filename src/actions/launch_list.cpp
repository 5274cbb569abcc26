/*
 * Splits a button's action list into launch slots and leads from a slot's name, through the number
 * in it, to its catalogue entry. The number is checked when an entry is looked up, not when the
 * list is filled.
 */
#include "actions/launch_list.h"

#include "config/conversions.h"
#include "platform/error.h"
#include "platform/text/text_ops.h"

namespace autorun {

std::size_t FillLaunchList(LaunchActArray& slots, std::string_view actionList, std::size_t slotCount) {
    slots.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = actionList.find(',', start);
        // A comma at the end makes start equal the length, which substr accepts; the name is then
        // empty and skipped.
        const std::string_view name = actionList.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (!name.empty() && slots.size() < slotCount) slots.push_back(LaunchAct{std::string(name), false});
        if (comma == std::string_view::npos) return slots.size();
        start = comma + 1;
    }
}

std::string ActionNumberText(std::string_view name, CodePage cp) { return StringReplace(name, "Action", "", cp); }

std::int32_t CatalogueNumberOf(std::string_view name, std::int32_t actionCount, CodePage cp) {
    const std::int32_t number = StrToInt(ActionNumberText(name, cp));
    if (number < 1 || number > actionCount) throw Error("Range check error");
    return number;
}

const CatalogueAction& CatalogueEntryOf(const LauncherState& state, std::string_view name) {
    // Static because the function returns a reference, which must outlive the call.
    static const CatalogueAction kNeverFilled;
    const std::int32_t number = CatalogueNumberOf(name, state.ActionCount, state.cp());
    // The range check guarantees at least 1, so the subtraction cannot wrap. With ActionCount 5
    // but two entries filled, "Action4" gives index 3 and the empty entry.
    const auto index = static_cast<std::size_t>(number) - 1;
    return index < state.ActionCatalogue.size() ? state.ActionCatalogue[index] : kNeverFilled;
}

}  // namespace autorun
