/*
 * Cuts to the last `limit` bytes before trimming, so the result may be shorter than the limit.
 */
#include "authoring/external_tool.h"

namespace autorun {

std::string OutputEnding(const std::string& output, std::size_t limit) {
    std::string end = output.size() > limit ? output.substr(output.size() - limit) : output;
    while (!end.empty() && (end.back() == '\n' || end.back() == '\r' || end.back() == ' ')) end.pop_back();
    return end;
}

}  // namespace autorun
