#pragma once
// What `autorun-disc preview` accepts, apart from the rest of the command table: the preview
// program, which holds the window toolkit, parses its arguments with it too.
#include <string>
#include <vector>

#include "app/disc/command_spec.h"

namespace autorun::disc {

// The preview command, without the function that runs it.
const CommandSpec& PreviewCommand();

// The codes of the languages (see languages.h), in alphabetical order, with "all" after them
// when asked for.
std::vector<std::string> LanguageChoices(bool withAll);

}  // namespace autorun::disc
