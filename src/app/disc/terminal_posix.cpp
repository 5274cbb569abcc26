/*
 * Asks isatty about standard error; a failed query counts as no terminal.
 */
#include <unistd.h>

#include "app/disc/progress_line.h"

namespace autorun::disc {

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace autorun::disc
