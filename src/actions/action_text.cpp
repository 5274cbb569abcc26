/*
 * Splits action strings at their first "]" and turns "<br>" marks into line breaks.
 */
#include "actions/action_text.h"

#include "platform/text/text_ops.h"

namespace autorun {

std::string ReplaceLineBreaks(std::string_view text, CodePage cp) {
    return StringReplace(text, "<br>", kLineBreak, cp);
}

std::string TextAfterFirstBracket(std::string_view action) {
    const std::size_t bracket = action.find(']');
    if (bracket == std::string_view::npos) return std::string(action);
    return std::string(action.substr(bracket + 1));
}

std::string DiscNameOf(std::string_view action) {
    const std::size_t bracket = action.find(']');
    // The marker must open the action: in "[DISKCHANGE:CD2]x" the name runs from 12 up to the
    // bracket at 15, giving "CD2".
    const std::size_t nameStart = kDiscChangeMarker.size();
    if (bracket == std::string_view::npos || bracket <= nameStart) return std::string();
    return std::string(action.substr(nameStart, bracket - nameStart));
}

}  // namespace autorun
