/*
 * Packs the regular files under a folder into a zip archive with libzip. The files are listed
 * before the archive is opened, then added one by one as sources; libzip reads them and writes the
 * archive in zip_close. Failures leave as Error, after the open archive has been discarded.
 */
#include "app/disc_pack.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/error.h"

namespace autorun {

namespace {

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) throw Error(root.string() + " is not a directory");
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) files.push_back(it->path().lexically_relative(root));
    }
    if (ec) throw Error("cannot read " + root.string() + ": " + ec.message());
    // Directory order varies between file systems; sorting keeps the order of the entries stable.
    std::sort(files.begin(), files.end());
    return files;
}

// Copies the text, because it belongs to the archive and the callers discard that before they
// throw.
std::string ZipErrorText(zip_t* archive) { return zip_strerror(archive); }

}  // namespace

std::size_t PackDirectory(const std::string& sourceDirectory, const std::string& archivePath) {
    const auto files = FilesUnder(sourceDirectory);
    std::error_code ec;
    const auto parent = std::filesystem::path(archivePath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    int code = 0;
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) {
        // Without an archive there is nothing to ask for the error, so its text is made from the
        // code.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string message = "cannot create " + archivePath + ": " + zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error(message);
    }
    for (const auto& relative : files) {
        const std::string fullPath = (std::filesystem::path(sourceDirectory) / relative).string();
        zip_source_t* source = zip_source_file(archive, fullPath.c_str(), 0, 0);
        // Entry names are relative to the source folder and use forward slashes, as zip requires.
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(archive, relative.generic_string().c_str(), source, ZIP_FL_ENC_RAW);
        if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) < 0) {
            // A successful zip_file_add takes over the source, so it is freed here only if adding
            // failed, not if setting the compression did.
            if (source != nullptr && index < 0) zip_source_free(source);
            const std::string message = "cannot add " + fullPath + ": " + ZipErrorText(archive);
            zip_discard(archive);
            throw Error(message);
        }
    }
    if (zip_close(archive) < 0) {
        const std::string message = "cannot write " + archivePath + ": " + ZipErrorText(archive);
        // A failed zip_close leaves the archive open, so it still has to be released.
        zip_discard(archive);
        throw Error(message);
    }
    return files.size();
}

}  // namespace autorun
