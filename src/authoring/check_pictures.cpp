/*
 * Checks the background pictures that a properties entry names, and their @2x companions, against
 * what the launcher would do with them. Read extracts and decodes an archive entry once and keeps
 * the outcome by name; Check turns that outcome into a finding for each picture key and, where the
 * picture has a readable header, passes it to CheckCompanion. That compares frame sizes first and
 * then a coarse grid of mean colours, so that a companion of the right size but of another picture
 * is noticed too. CheckLoneDoubleSizePictures works from the archive's list of names instead and
 * needs no entry.
 */
#include "authoring/check_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "config/archive_layout.h"
#include "config/config_keys.h"
#include "config/conversions.h"
#include "config/entry_limits.h"
#include "platform/error.h"
#include "platform/text/text_ops.h"
#include "view/display_scale.h"
#include "view/jpeg_decoder.h"
#include "view/jpeg_scans.h"

namespace autorun {

namespace {

std::string JpegError(int code) { return "JPEG error #" + std::to_string(code); }

std::string Size(long long width, long long height) { return std::to_string(width) + " x " + std::to_string(height); }

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name comes back.
std::string BaseName(const std::string& entryName) { return entryName.substr(entryName.find_last_of('/') + 1); }

// What a dense screen shows in place of a wrong companion, said after each such finding.
std::string PassedOver(const std::string& singleName) {
    return ": the launcher passes it over and scales " + singleName + " on screens of factor 1.5 or more";
}

// The picture whose companion `name` would be ("image/a@2x.jpg" -> "image/a.jpg"); nothing
// when no name gives it.
std::optional<std::string> SinglePictureName(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    // A dot counts only after the last slash: in "a.b/c@2x" it belongs to the folder, and the stem
    // runs to the end of the name.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::size_t stemEnd = hasExtension ? dot : name.size();
    const std::size_t stemStart = slash == std::string::npos ? 0 : slash + 1;
    // The stem is measured from the slash, so the three characters compared cannot reach back into
    // the folder's name.
    if (stemEnd - stemStart < 3 || name.compare(stemEnd - 3, 3, "@2x") != 0) return std::nullopt;
    std::string single = name;
    single.erase(stemEnd - 3, 3);
    // Building the companion's name again from the result keeps this function in step with
    // DoubleSizePictureName: a name that the latter would not produce is no companion.
    if (DoubleSizePictureName(single) != name) return std::nullopt;
    return single;
}

// A picture in brief: the mean colour of each cell of a kCells x kCells grid over it. A
// companion drawn from the same picture at twice the size comes out nearly the same; another
// picture (the starter companion left beside an author's own picture) does not.
constexpr int kCells = 16;
// Cells whose mean colours differ by more than kUnlikeCell (the three channels' differences
// added up): a companion drawn from its picture has none (at most 10 measured), a picture
// other than its picture dozens of the 256.
constexpr int kUnlikeCell = 96;
constexpr int kMostUnlikeCells = 8;

// Expects width * height * 3 bytes, row by row without padding. Cell edges are rounded down: at a
// width of 100, cell 0 covers columns 0 to 5 and cell 1 columns 6 to 11. A side shorter than 16
// pixels gives some cells the same pixels, since each cell is made at least one pixel wide and
// high. The result has 16 * 16 * 3 = 768 bytes whatever the picture's size, which is what lets two
// pictures of different sizes be compared.
std::vector<unsigned char> Likeness(const std::vector<unsigned char>& rgb, int width, int height) {
    std::vector<unsigned char> cells(kCells * kCells * 3);
    for (int cy = 0; cy < kCells; ++cy) {
        const int top = cy * height / kCells, bottom = std::max(top + 1, (cy + 1) * height / kCells);
        for (int cx = 0; cx < kCells; ++cx) {
            const int left = cx * width / kCells, right = std::max(left + 1, (cx + 1) * width / kCells);
            unsigned long long sums[3] = {0, 0, 0};
            for (int y = top; y < std::min(bottom, height); ++y) {
                for (int x = left; x < std::min(right, width); ++x) {
                    for (int c = 0; c < 3; ++c) sums[c] += rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c];
                }
            }
            // The pixels actually summed; it is 0 only for a picture without height or width, and
            // the division below is then skipped.
            const unsigned long long count = 1ULL * (std::min(bottom, height) - top) * (std::min(right, width) - left);
            for (int c = 0; c < 3; ++c) {
                cells[(cy * kCells + cx) * 3 + c] = static_cast<unsigned char>(count ? sums[c] / count : 0);
            }
        }
    }
    return cells;
}

// Compares two results of Likeness cell by cell. Channel differences of 40, 30 and 30 add up to
// 100, more than 96, so that cell is unlike; eight such cells are still tolerated, nine are not.
bool LookAlike(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    // A picture that did not decode has an empty likeness. Its decoding error is a finding of its
    // own, so no second one about its looks is added.
    if (a.size() != b.size()) return true;  // nothing to compare
    int unlike = 0;
    for (std::size_t cell = 0; cell + 2 < a.size(); cell += 3) {
        int difference = 0;
        for (std::size_t c = cell; c < cell + 3; ++c) difference += std::abs(a[c] - b[c]);
        if (difference > kUnlikeCell) ++unlike;
    }
    return unlike <= kMostUnlikeCells;
}

const char kOnDenseScreens[] = "on screens of factor 1.5 or more ";

}  // namespace

// Gives the outcome for one archive entry, reading it on the first call only; absent and damaged
// entries are remembered as well. Errors are stored, not reported, because the wording depends on
// whether the entry serves as a picture or as a companion. Check still holds the reference from
// one call while CheckCompanion makes the next, so read_ has to be a container whose elements stay
// in place when others are inserted.
const PictureChecker::Picture& PictureChecker::Read(const std::string& entryName) {
    auto found = read_.find(entryName);
    if (found != read_.end()) return found->second;
    Picture picture;
    try {
        const std::optional<std::string> bytes = archive_.ExtractIfPresent(entryName, kPictureLimit);
        picture.present = bytes.has_value();
        if (bytes && !bytes->empty()) {
            const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
            // The frame size is read apart from the header, so it can be known for a picture whose
            // header is then refused; CheckCompanion relies on that to compare sizes first.
            picture.frameKnown = ReadJpegFrameSize(data, bytes->size(), &picture.frameWidth, &picture.frameHeight);
            picture.headerError = ReadJpegHeader(data, bytes->size(), &picture.width, &picture.height);
            if (picture.headerError == 0) {
                std::vector<unsigned char> rgb(static_cast<std::size_t>(picture.width) * picture.height * 3);
                picture.decodeError = DecodeJpegRgb(data, bytes->size(), picture.width, picture.height, rgb.data());
                // The likeness is taken only from fully decoded pixels; the pixels themselves are
                // dropped here and only the small grid stays in the cache.
                if (picture.decodeError == 0 && picture.width > 0)
                    picture.likeness = Likeness(rgb, picture.width, picture.height);
            }
        }
    } catch (const Error& e) {
        picture.archiveError = e.what();
    }
    return read_.emplace(entryName, picture).first->second;
}

// Gives at most one finding about the picture itself for each of the two keys, the first that
// applies: not named, not in the archive, not extractable, a bad header, a decoding failure,
// empty, or a size other than the window's. Only a picture free of the earlier faults is measured
// against the window.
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
            findings.Add(entry.Where(key), Severity::Error,
                         shown + " is not in install.jar: the page has no background");
        } else if (!picture.archiveError.empty()) {
            findings.Add(entry.Where(key), Severity::Error, shown + ": " + picture.archiveError);
        } else if (picture.headerError != 0) {
            findings.Add(entry.Where(key), Severity::Error,
                         shown + ": " + JpegError(picture.headerError) + ": the launcher stops here with this error");
        } else if (picture.decodeError != 0) {
            findings.Add(entry.Where(key), Severity::Error,
                         shown + ": " + JpegError(picture.decodeError) + " while decoding: the page shows no picture");
        } else if (picture.width == 0) {
            findings.Add(entry.Where(key), Severity::Warning, shown + " is empty: the page has no background");
        } else {
            try {
                // StrToInt throws on text that is no number, and then there is no window size to
                // compare with.
                const std::int32_t width = StrToInt(state.Text(KeyName(Key::ImageSizeWidth)));
                const std::int32_t height = StrToInt(state.Text(KeyName(Key::ImageSizeHeight)));
                if (width != picture.width || height != picture.height) {
                    findings.Add(
                        entry.Where(key), Severity::Warning,
                        shown + " is " + Size(picture.width, picture.height) + ", the window " + Size(width, height));
                }
            } catch (const Error&) {
                // the window size is reported by CheckValues
            }
        }
        // The launcher looks for a companion only beside a picture whose header it reads.
        if (picture.present && picture.archiveError.empty() && picture.headerError == 0 && picture.width > 0) {
            // A picture that failed to decode still gets here, as its header was read; the
            // companion's own faults are then reported, but not its looks.
            CheckCompanion(entry, key, entryName, picture, findings);
        }
    }
}

// What the launcher does with the companion on a dense screen: it reads the entry (a damaged
// one stops it), compares the frame sizes, and passes over one that is not twice the size;
// one it takes must then decode as any picture does.
void PictureChecker::CheckCompanion(const EntryUnderCheck& entry, const std::string& key, const std::string& entryName,
                                    const Picture& single, Findings& findings) {
    const std::string companionName = DoubleSizePictureName(entryName);
    const Picture& twice = Read(companionName);
    // A companion is optional, so its absence is no finding.
    if (!twice.present) return;
    const std::string shown = entry.Shown(companionName);
    const std::string singleName = entry.Shown(BaseName(entryName));
    // The frame size is preferred and the header's size stands in where it is unknown. A picture
    // of 640 x 480 wants a companion of exactly 1280 x 960; 2LL makes the doubling 64-bit.
    const long long wantedWidth = 2LL * (single.frameKnown ? single.frameWidth : single.width);
    const long long wantedHeight = 2LL * (single.frameKnown ? single.frameHeight : single.height);
    if (!twice.archiveError.empty()) {
        findings.Add(
            entry.Where(key), Severity::Error,
            shown + ": " + twice.archiveError + ": " + kOnDenseScreens + "the launcher stops here with this error");
    } else if (!twice.frameKnown) {
        // Without a header error the entry simply gave no size, as an empty one does.
        const std::string why = twice.headerError != 0 ? ": " + JpegError(twice.headerError) : " has no size to read";
        findings.Add(entry.Where(key), Severity::Warning, shown + why + PassedOver(singleName));
    } else if (twice.frameWidth != wantedWidth || twice.frameHeight != wantedHeight) {
        findings.Add(entry.Where(key), Severity::Warning,
                     shown + " is " + Size(twice.frameWidth, twice.frameHeight) + ", not " +
                         Size(wantedWidth, wantedHeight) + " (twice " + singleName + "'s " +
                         Size(wantedWidth / 2, wantedHeight / 2) + ")" + PassedOver(singleName));
    } else if (twice.headerError != 0) {
        findings.Add(entry.Where(key), Severity::Error,
                     shown + ": " + JpegError(twice.headerError) + ": " + kOnDenseScreens +
                         "the launcher stops here with this error");
    } else if (twice.decodeError != 0) {
        findings.Add(entry.Where(key), Severity::Error,
                     shown + ": " + JpegError(twice.decodeError) + " while decoding: " + kOnDenseScreens +
                         "the page shows no picture");
    } else if (!LookAlike(single.likeness, twice.likeness)) {
        // Both pictures have decoded by now, since LookAlike accepts a pair with a likeness
        // missing.
        findings.Add(entry.Where(key), Severity::Warning,
                     shown + " does not look like " + singleName + " drawn at twice the size, yet " + kOnDenseScreens +
                         "the launcher shows it in its place: draw it again from " + singleName + ", or remove it");
    }
}

// Finds @2x pictures that have no picture to stand in for. Names are compared in lower case but
// reported as stored, and the finding is placed at the archive entry because no key need name it.
void PictureChecker::CheckLoneDoubleSizePictures(Findings& findings) {
    const std::string folder = AsciiLower(PictureEntryName(""));
    std::map<std::string, std::string> names;  // lower-cased, as the archive matches them -> as stored
    try {
        archive_.ForEachEntryName([&](std::string_view name) {
            std::string lower = AsciiLower(name);
            // The name must be longer than the folder's, which leaves out an entry for the folder
            // itself.
            if (lower.size() > folder.size() && lower.compare(0, folder.size(), folder) == 0) {
                names.emplace(std::move(lower), std::string(name));
            }
        });
    } catch (const Error&) {
        return;  // an unreadable directory is reported where the archive is opened
    }
    for (const auto& [lower, name] : names) {
        const std::optional<std::string> single = SinglePictureName(lower);
        if (!single || names.count(*single)) continue;
        findings.Add(name, Severity::Warning,
                     "no picture " + BaseName(*single) +
                         " beside it: the launcher shows an @2x picture only in place "
                         "of the picture of its name without @2x, so it never shows this one");
    }
}

}  // namespace autorun
