// Feeds arbitrary bytes to ZipReader as an archive file and extracts the names the bytes
// appear to hold. Any Error is an expected outcome; a crash, a hang, a sanitizer report or a
// huge allocation is a finding.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/archive_layout.h"
#include "platform/error.h"
#include "config/entry_limits.h"
#include "platform/zip/zip_reader.h"

namespace {

constexpr std::size_t kMaxNamesTried = 8;

// The archive lives in a memory file, reached through a real path so that Open takes the
// same way as on a disc.
const std::string& ArchivePath(int& fd) {
    static std::string path;
    if (path.empty()) {
        fd = static_cast<int>(memfd_create("fuzz-install.jar", MFD_CLOEXEC));
        if (fd < 0) std::abort();
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    return path;
}

void WriteArchive(int fd, const std::uint8_t* data, std::size_t size) {
    if (ftruncate(fd, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
        ssize_t written = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (written <= 0) std::abort();
        done += static_cast<std::size_t>(written);
    }
}

// Names at the places central directory headers ("PK\1\2") would hold them.
std::vector<std::string> CandidateNames(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> names = {"a", "A.TXT", autorun::PropertiesEntryName("")};
    for (std::size_t at = 0; at + 46 <= size && names.size() < kMaxNamesTried; ++at) {
        if (data[at] != 'P' || data[at + 1] != 'K' || data[at + 2] != 1 || data[at + 3] != 2) continue;
        std::size_t length = data[at + 28] | (data[at + 29] << 8);
        if (at + 46 + length > size) continue;
        names.emplace_back(reinterpret_cast<const char*>(data + at + 46), length);
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int fd = -1;
    const std::string& path = ArchivePath(fd);
    WriteArchive(fd, data, size);
    autorun::ZipReader reader;
    try {
        reader.Open(path);
    } catch (const autorun::Error&) {
        return 0;
    }
    for (const std::string& name : CandidateNames(data, size)) {
        try {
            reader.Extract(name, autorun::kPictureLimit);
        } catch (const autorun::Error&) {
        }
    }
    return 0;
}
