/*
 * Sorts a pack's files into four groups in two passes. The first reads every properties text and
 * collects the picture names it mentions; the second places each file by its name and joins the
 * groups. The first pass must be complete before the second begins, since a picture can come
 * earlier in the list than the text that names it.
 */
#include "authoring/pack_order.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "config/archive_layout.h"
#include "config/entry_limits.h"
#include "config/properties_section.h"
#include "platform/text/text_ops.h"
#include "view/display_scale.h"

namespace autorun {
namespace {

// The values index the groups in OrderForStart, and their order is the order in the archive.
// kOther must stay last, because it sizes that array.
enum Group { kProperties, kMainPicture, kSecondPicture, kOther };

bool IsPropertiesText(std::string_view name) {
    if (name.substr(0, kLauncherArchiveFolder.size()) != kLauncherArchiveFolder) return false;
    const std::string_view file = name.substr(kLauncherArchiveFolder.size());
    constexpr std::string_view kSuffix = ".properties";
    // Directly in the launcher folder, "launcher_en.properties" matches and
    // "sub/launcher_en.properties" does not; case counts. The length test comes before the
    // subtraction, which would wrap around on a shorter name.
    return file.find('/') == std::string_view::npos && file.substr(0, 9) == "launcher_" &&
           file.size() > kSuffix.size() && file.substr(file.size() - kSuffix.size()) == kSuffix;
}

std::string ReadSmallFile(const PackSource& file) {
    // A text over the limit counts as empty and so names no pictures; a file that cannot be opened
    // has the same effect.
    if (file.size > kPropertiesTextLimit.bytes) return std::string();
    std::ifstream in(file.path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The picture entries the properties texts name, in lower case, each with its @2x companion.
struct NamedPictures {
    std::vector<std::string> main, second;

    void Take(std::string_view text) {
        ForEachEntry(text, [this](std::string_view key, std::string_view value) {
            const std::string lowerKey = AsciiLower(std::string(key));
            if (lowerKey == "mainimage") Add(main, value);
            if (lowerKey == "secondimage") Add(second, value);
        });
    }

    static void Add(std::vector<std::string>& names, std::string_view value) {
        const std::string entry = AsciiLower(PictureEntryName(value));
        // Both names are added without checking that such files exist: the lists are only
        // searched, so an unmatched name has no effect.
        names.push_back(entry);
        names.push_back(DoubleSizePictureName(entry));
    }
};

bool Names(const std::vector<std::string>& names, const std::string& lowerName) {
    return std::find(names.begin(), names.end(), lowerName) != names.end();
}

}  // namespace

std::vector<PackSource> OrderForStart(std::vector<PackSource> files) {
    NamedPictures pictures;
    for (const PackSource& file : files) {
        if (IsPropertiesText(file.name)) pictures.Take(ReadSmallFile(file));
    }
    std::vector<PackSource> groups[kOther + 1];
    for (PackSource& file : files) {
        const std::string lower = AsciiLower(file.name);
        // The first match wins, so a picture named as both main and second goes with the main ones
        // and no file appears twice.
        const Group group = IsPropertiesText(file.name)     ? kProperties
                            : Names(pictures.main, lower)   ? kMainPicture
                            : Names(pictures.second, lower) ? kSecondPicture
                                                            : kOther;
        // The name has been read by now, so the move can empty the element. Appending keeps the
        // incoming order within each group.
        groups[group].push_back(std::move(file));
    }
    std::vector<PackSource> ordered;
    ordered.reserve(files.size());
    for (std::vector<PackSource>& group : groups) std::move(group.begin(), group.end(), std::back_inserter(ordered));
    return ordered;
}

}  // namespace autorun
