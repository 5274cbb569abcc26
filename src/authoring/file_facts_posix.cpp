/*
 * Reads an object's facts with lstat, so a link is described itself, and fetches the target text
 * for links only. Size stays 0 for anything but a regular file.
 */
#include "authoring/file_facts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/error.h"

namespace autorun {

namespace {

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::File;
    if (S_ISDIR(mode)) return FileKind::Folder;
    if (S_ISLNK(mode)) return FileKind::Link;
    return FileKind::Other;
}

std::string LinkTarget(const std::string& path, std::size_t size) {
    std::vector<char> buffer(size + 1);
    const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) throw Error("cannot read " + path + ": " + std::strerror(errno));
    // readlink cuts a long target silently, so a full buffer may hold only part of it and the read
    // is repeated with a larger one. With a reported size of 0 the first buffer has 2 bytes, the
    // next 259.
    if (static_cast<std::size_t>(length) == buffer.size()) return LinkTarget(path, size * 2 + 256);  // grew meanwhile
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

FileFacts ReadFileFacts(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) throw Error("cannot read " + path + ": " + std::strerror(errno));
    FileFacts facts;
    facts.kind = KindOf(status.st_mode);
    facts.mode = status.st_mode & 07777;
    facts.modified = static_cast<std::int64_t>(status.st_mtime);
    if (facts.kind == FileKind::File) facts.size = static_cast<std::uint64_t>(status.st_size);
    // The extra byte leaves room to spare: a 10-byte target gets a 12-byte buffer, so an unchanged
    // link is read at once.
    if (facts.kind == FileKind::Link) facts.linkTarget = LinkTarget(path, static_cast<std::size_t>(status.st_size) + 1);
    return facts;
}

}  // namespace autorun
