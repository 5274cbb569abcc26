#include "authoring/check_pictures.h"

#include <vector>

#include "config/archive_layout.h"
#include "config/conversions.h"
#include "config/entry_limits.h"
#include "platform/error.h"
#include "view/jpeg_decoder.h"

namespace autorun {

namespace {

std::string JpegError(int code) { return "JPEG error #" + std::to_string(code); }

}  // namespace

const PictureChecker::Picture& PictureChecker::Read(const std::string& entryName) {
    auto found = read_.find(entryName);
    if (found != read_.end()) return found->second;
    Picture picture;
    try {
        const std::optional<std::string> bytes = archive_.ExtractIfPresent(entryName, kPictureLimit);
        picture.present = bytes.has_value();
        if (bytes && !bytes->empty()) {
            const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
            if (const int code = ReadJpegHeader(data, bytes->size(), &picture.width, &picture.height)) {
                picture.error = JpegError(code) + ": the launcher stops here with this error";
            } else {
                std::vector<unsigned char> rgb(static_cast<std::size_t>(picture.width) * picture.height * 3);
                if (const int decodeCode = DecodeJpegRgb(data, bytes->size(), picture.width, picture.height, rgb.data())) {
                    picture.error = JpegError(decodeCode) + " while decoding: the page shows no picture";
                }
            }
        }
    } catch (const Error& e) {
        picture.error = e.what();
    }
    return read_.emplace(entryName, picture).first->second;
}

void PictureChecker::Check(const EntryUnderCheck& entry, Findings& findings) {
    const LauncherState& state = *entry.state;
    for (const char* key : {"MainImage", "SecondImage"}) {
        const std::string name = state.Text(key);
        const std::string entryName = PictureEntryName(name);
        const std::string shown = entry.Shown(entryName);
        if (name.empty()) {
            findings.Add(entry.Where(key), Severity::Warning, "no picture named: the page has no background");
            continue;
        }
        const Picture& picture = Read(entryName);
        if (!picture.present) {
            findings.Add(entry.Where(key), Severity::Error, shown + " is not in install.jar: the page has no background");
        } else if (!picture.error.empty()) {
            findings.Add(entry.Where(key), Severity::Error, shown + ": " + picture.error);
        } else if (picture.width == 0) {
            findings.Add(entry.Where(key), Severity::Warning, shown + " is empty: the page has no background");
        } else {
            try {
                const std::int32_t width = StrToInt(state.Text("ImageSizeWidth"));
                const std::int32_t height = StrToInt(state.Text("ImageSizeHeight"));
                if (width != picture.width || height != picture.height) {
                    findings.Add(entry.Where(key), Severity::Warning,
                                 shown + " is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                                     ", the window " + std::to_string(width) + " x " + std::to_string(height));
                }
            } catch (const Error&) {
                // the window size is reported by CheckValues
            }
        }
    }
}

}  // namespace autorun
