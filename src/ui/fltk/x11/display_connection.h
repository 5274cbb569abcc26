#pragma once
// The launcher's connection to the X server, opened before anything else of the face asks FLTK
// for it.

namespace autorun {

// Opens FLTK's display (fl_display) unless it is open already, with an input method that
// costs nothing to open. FLTK opens an input method with the display, and in a UTF-8 locale
// libX11's local one first parses the locale's whole Compose table (half of all the work a
// start-up did) and FLTK's input context asks the server for a font of each of the locale's
// thirty-odd character sets (one round trip each). The launcher has no text field, and its
// keys (Tab, Enter, Space, the arrows, Escape) are read as key symbols, so the input method is
// opened under the C locale (one character set), with an empty Compose table and without an
// input method server; LC_CTYPE is then set from the environment as FLTK sets it. Dead keys
// reach the window as key events and do nothing, as before. Where the display cannot be
// opened, FLTK reports it as it always does.
void OpenDisplayWithoutComposing();

}  // namespace autorun
