#pragma once
// The checks of the two pictures an entry names: in the archive, readable by the launcher's
// JPEG decoder, and as large as the window.
#include <map>
#include <string>

#include "authoring/check_context.h"
#include "authoring/check_findings.h"
#include "platform/zip/zip_reader.h"

namespace autorun {

class PictureChecker {
public:
    explicit PictureChecker(ZipReader& archive) : archive_(archive) {}

    // MainImage and SecondImage of the entry.
    void Check(const EntryUnderCheck& entry, Findings& findings);

private:
    struct Picture {
        bool present = false;
        std::string error;  // the archive's or the decoder's message; empty when it decodes
        int width = 0;
        int height = 0;
    };
    const Picture& Read(const std::string& entryName);

    ZipReader& archive_;
    std::map<std::string, Picture> read_;  // by entry name: the languages share their pictures
};

}  // namespace autorun
