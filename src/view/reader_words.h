#pragma once
// The words a screen reader speaks for the launcher's own controls, in the user's language:
// the names of the default actions. Languages are Windows primary language numbers (the
// launcher reads the user's once at start); one without its own words speaks English.
#include <cstdint>
#include <string>

namespace autorun {

// The default action of a push button ("Press").
std::string PressActionName(std::uint16_t language);

// The default action of a check list row: ticks it when `checked` is false, clears it else.
std::string TickActionName(std::uint16_t language, bool checked);

}  // namespace autorun
