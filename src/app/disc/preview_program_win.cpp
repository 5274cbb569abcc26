#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/disc/preview_program.h"
#include "app/preview/preview_request.h"
#include "app/sibling_program.h"
#include "authoring/interruption.h"
#include "authoring/new_file.h"
#include "authoring/png_writer.h"
#include "authoring/staged_medium.h"
#include "platform/error.h"
#include "platform/text/printable_text.h"

namespace autorun::disc {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "autorun-disc-preview";

// A picture as the program writes it: a line "picture NAME WIDTH HEIGHT", then the rows top to
// bottom, 3 bytes (red, green, blue) a pixel.
struct DrawnPicture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// The picture that starts at `at` in the program's output; `at` moves past it.
DrawnPicture ReadPicture(const std::string& stream, std::size_t& at) {
    const std::size_t end = stream.find('\n', at);
    if (end == std::string::npos) throw Error("the preview program ended in the middle of a picture");
    DrawnPicture picture;
    std::string word;
    std::istringstream header(stream.substr(at, end - at));
    if (!(header >> word >> picture.name >> picture.width >> picture.height) || word != "picture" ||
        picture.width <= 0 || picture.height <= 0 || picture.name.find_first_of("/\\:") != std::string::npos) {
        throw Error("the preview program wrote something other than a picture");
    }
    const std::size_t bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3;
    if (stream.size() - (end + 1) < bytes) throw Error("the preview program ended in the middle of a picture");
    const auto first = stream.begin() + static_cast<std::ptrdiff_t>(end + 1);
    picture.rgb.assign(first, first + static_cast<std::ptrdiff_t>(bytes));
    at = end + 1 + bytes;
    return picture;
}

// "0xC0000005" for a status a crash gives.
std::string StatusText(int status) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(status));
    return text;
}

// The program prints what the launcher's error boxes say on standard error itself; its exit
// status is the preview's.
int Draw(const PreviewPictures& request) {
    const InterruptionWatch watch;  // Ctrl+C while packing or drawing removes the staged folder
    const fs::path out = fs::absolute(fs::u8path(request.out));
    fs::create_directories(out);
    const std::string directory = request.directory.empty() ? "." : request.directory;
    if (!fs::is_directory(fs::u8path(directory))) throw Error(directory + " is not a directory");
    const StagedMedium medium(fs::u8path(directory), StagedMedium::Refused::Fail);
    std::vector<std::string> words = {"--out", "-"};
    words.insert(words.end(), request.options.begin(), request.options.end());
    const SiblingResult result = RunSibling(kProgram, words, medium.Path().u8string());
    ThrowIfInterrupted();
    if (!result.failure.empty()) throw Error(result.failure);
    // The pictures a failed program finished are written; one that crashed has not said why.
    const bool failed = result.status != 0 && result.status != 1;
    for (std::size_t at = 0; at < result.out.size();) {
        DrawnPicture picture;
        try {
            picture = ReadPicture(result.out, at);
        } catch (const Error&) {
            if (failed) break;
            throw;
        }
        const fs::path file = out / fs::u8path(picture.name);
        OverwriteFile(file.u8string(), EncodePng(picture.width, picture.height, picture.rgb));
        std::cout << file.u8string() << '\n';
    }
    if (failed && result.status != preview::kPreviewProgramFailed)
        throw Error(std::string(kProgram) + ".exe ended with status " + StatusText(result.status));
    return failed ? 1 : result.status;
}

}  // namespace

// A failure reads as the Linux program's.
int DrawPreviewPictures(const PreviewPictures& request) {
    try {
        return Draw(request);
    } catch (const std::exception& e) {
        std::cerr << "autorun-disc preview: " << PrintableText(e.what(), true) << '\n';
        return 1;
    }
}

std::string MeasureMenuLayout(const std::string& directory) {
    const InterruptionWatch watch;  // Ctrl+C while packing or measuring removes the staged folder
    const StagedMedium medium(fs::u8path(directory.empty() ? "." : directory), StagedMedium::Refused::LeaveOut);
    const SiblingResult result = RunSibling(kProgram, {"--layout"}, medium.Path().u8string());
    ThrowIfInterrupted();
    if (!result.failure.empty()) throw Error(result.failure);
    if (result.status != 0) throw Error("the layout could not be measured (" + std::string(kProgram) + " failed)");
    return result.out;
}

}  // namespace autorun::disc
