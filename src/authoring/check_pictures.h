#pragma once
// The checks of the two pictures an entry names: in the archive, readable by the launcher's
// JPEG decoder, and as large as the window; and of each one's double-size companion
// (`NAME@2x.EXT`), which dense screens show in its place when it is exactly twice the size.
#include <map>
#include <string>
#include <vector>

#include "authoring/check_context.h"
#include "authoring/check_findings.h"
#include "platform/zip/zip_reader.h"

namespace autorun {

class PictureChecker {
public:
    explicit PictureChecker(ZipReader& archive) : archive_(archive) {}

    // MainImage and SecondImage of the entry, and their @2x companions.
    void Check(const EntryUnderCheck& entry, Findings& findings);

    // The @2x pictures of the archive's picture folder that stand beside no picture of their
    // name: the launcher never shows them. Once for the archive, not per entry.
    void CheckLoneDoubleSizePictures(Findings& findings);

private:
    struct Picture {
        bool present = false;
        std::string archiveError;  // the archive's message; empty when the entry could be read
        int headerError = 0;       // libjpeg's message code for the header, or 0
        int decodeError = 0;       // ... for the pixels, or 0
        int width = 0;             // as the header says
        int height = 0;
        bool frameKnown = false;  // the frame's size as the launcher reads it to choose a companion
        unsigned frameWidth = 0;
        unsigned frameHeight = 0;
        std::vector<unsigned char> likeness;  // of a picture that decodes: see Likeness()
    };
    const Picture& Read(const std::string& entryName);
    void CheckCompanion(const EntryUnderCheck& entry, const std::string& key, const std::string& entryName,
                        const Picture& single, Findings& findings);

    ZipReader& archive_;
    std::map<std::string, Picture> read_;  // by entry name: the languages share their pictures
};

}  // namespace autorun
