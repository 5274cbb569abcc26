/*
 * Checks a medium's volume label before it is used, throwing Error at the first rule it breaks.
 */
#include "authoring/volume_label.h"

#include "platform/error.h"

namespace autorun {

void CheckVolumeLabel(const std::string& label) {
    const std::string quoted = "the volume label \"" + label + "\"";
    if (label.empty()) throw Error("the volume label is empty; give one of 1 to 32 characters with --label");
    if (label.size() > kVolumeLabelMax) {
        throw Error(quoted + " has " + std::to_string(label.size()) +
                    " characters; an ISO 9660 volume label has at most 32");
    }
    for (const char c : label) {
        // Bytes from 0x80 up fail either way: negative where char is signed, above 0x7e where it
        // is not.
        if (c < 0x20 || c > 0x7e) {
            throw Error(quoted +
                        " holds a character other than ASCII letters, digits, blanks and punctuation, "
                        "which an ISO 9660 volume label cannot carry");
        }
    }
}

}  // namespace autorun
