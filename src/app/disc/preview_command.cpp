// autorun-disc preview [DIR] --out DIR [--lang de|en|es|fr|ja|all] [--page 1|2|all] [--scale FACTOR]
#include "app/disc/commands.h"
#include "app/disc/preview_program.h"
#include "authoring/preview_scale.h"

namespace autorun::disc {

// The pictures come from the launcher's window: a program of its own holds the toolkit, so
// that the other commands start without it.
int RunPreview(const ParsedArguments& arguments) {
    if (!arguments.Has("--out")) throw UsageError("missing option '--out DIR'");
    if (const auto scale = arguments.Value("--scale")) {
        try {
            PreviewScaleFactor(*scale);
        } catch (const Error& e) {
            throw UsageError(e.what());
        }
    }
    PreviewPictures pictures;
    if (!arguments.positional.empty()) pictures.directory = arguments.positional.front();
    pictures.out = *arguments.Value("--out");
    for (const char* option : {"--lang", "--page", "--scale"}) {
        if (const auto value = arguments.Value(option))
            pictures.options.insert(pictures.options.end(), {option, *value});
    }
    return DrawPreviewPictures(pictures);
}

}  // namespace autorun::disc
