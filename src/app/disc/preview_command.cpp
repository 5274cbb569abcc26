// autorun-disc preview [DIR] --out DIR [--lang de|en|es|fr|ja|all] [--page 1|2|all]
#include "app/disc/commands.h"
#include "app/sibling_program_posix.h"

namespace autorun::disc {

// The pictures come from the launcher's window: a program of its own holds the toolkit, so
// that the other commands start without it. It is handed the arguments in their plain form.
int RunPreview(const ParsedArguments& arguments) {
    if (!arguments.Has("--out")) throw UsageError("missing option '--out DIR'");
    std::vector<std::string> words = arguments.positional;
    for (const char* option : {"--out", "--lang", "--page"}) {
        if (const auto value = arguments.Value(option)) words.insert(words.end(), {option, *value});
    }
    throw Error(ExecSibling("autorun-disc-preview", words));
}

}  // namespace autorun::disc
