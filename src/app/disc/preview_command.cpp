// autorun-disc preview [DIR] --out DIR [--lang de|en|es|fr|ja|all] [--page 1|2|all] [--scale FACTOR]
#include "app/disc/commands.h"
#include "app/sibling_program.h"
#include "authoring/preview_scale.h"

namespace autorun::disc {

// The pictures come from the launcher's window: a program of its own holds the toolkit, so
// that the other commands start without it. It is handed the arguments in their plain form.
int RunPreview(const ParsedArguments& arguments) {
    if (!arguments.Has("--out")) throw UsageError("missing option '--out DIR'");
    if (const auto scale = arguments.Value("--scale")) {
        try {
            PreviewScaleFactor(*scale);
        } catch (const Error& e) {
            throw UsageError(e.what());
        }
    }
    std::vector<std::string> words = arguments.positional;
    for (const char* option : {"--out", "--lang", "--page", "--scale"}) {
        if (const auto value = arguments.Value(option)) words.insert(words.end(), {option, *value});
    }
    throw Error(ExecSibling("autorun-disc-preview", words));
}

}  // namespace autorun::disc
