/*
 * Leaves both jobs to the program autorun-disc-preview: drawing hands this process over to it,
 * while measuring runs it and returns what it printed.
 */
#include "app/disc/preview_program.h"

#include "app/sibling_program.h"
#include "platform/error.h"

namespace autorun::disc {

// The program reads the project, packs it and writes the pictures itself.
int DrawPreviewPictures(const PreviewPictures& request) {
    std::vector<std::string> words;
    if (!request.directory.empty()) words.push_back(request.directory);
    words.insert(words.end(), {"--out", request.out});
    words.insert(words.end(), request.options.begin(), request.options.end());
    // Reached only when the program could not be started; the returned text says why.
    throw Error(ExecSibling("autorun-disc-preview", words));
}

std::string MeasureMenuLayout(const std::string& directory) {
    const SiblingResult result = RunSibling("autorun-disc-preview", {directory.empty() ? "." : directory, "--layout"});
    // Checked before the status, so that the more exact message wins.
    if (!result.failure.empty()) throw Error(result.failure);
    if (result.status != 0) throw Error("the layout could not be measured (autorun-disc-preview failed)");
    return result.out;
}

}  // namespace autorun::disc
