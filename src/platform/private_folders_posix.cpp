#include "platform/private_folders_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace autorun {

namespace {

bool LooksMadeHere(const char* name) {
    const std::size_t prefix = std::strlen(kPrivateFolderPrefix);
    return std::strncmp(name, kPrivateFolderPrefix, prefix) == 0 && std::strlen(name) == prefix + 6;
}

// True when the folder holds one entry, named `name`. Reads without allocating, so that the
// start-up's clearing needs no memory of its own however full the shared directory is.
bool HoldsOnly(int folder, const char* name) {
    const int copy = dup(folder);  // closedir closes what fdopendir was given
    if (copy < 0) return false;
    DIR* listing = fdopendir(copy);
    if (listing == nullptr) {
        close(copy);
        return false;
    }
    int others = 0;
    bool found = false;
    while (const dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (std::strcmp(entry->d_name, name) == 0) {
            found = true;
        } else {
            ++others;
        }
    }
    closedir(listing);
    return found && others == 0;
}

// Removes one folder of `base` when it is a stale one; its lock is held meanwhile, so its maker
// cannot be half-way through it.
void RemoveIfStale(int base, const char* name) {
    const int folder = openat(base, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    struct stat info {};
    const bool ours = fstat(folder, &info) == 0 && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
    if (ours && flock(folder, LOCK_EX | LOCK_NB) == 0) {
        // A folder without its link may be one whose maker has not locked it yet: it stays.
        struct stat link {};
        if (HoldsOnly(folder, kPrivateFolderLink) &&
            fstatat(folder, kPrivateFolderLink, &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode) &&
            unlinkat(folder, kPrivateFolderLink, 0) == 0) {
            unlinkat(base, name, AT_REMOVEDIR);
        }
    }
    close(folder);
}

}  // namespace

int MakeHeldFolder(char* pattern) {
    if (mkdtemp(pattern) == nullptr) return -1;
    const int folder = open(pattern, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0 && flock(folder, LOCK_EX) == 0) return folder;
    if (folder >= 0) close(folder);
    rmdir(pattern);
    return -1;
}

void RemoveStaleFolders(const std::string& base) {
    const int directory = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return;
    DIR* listing = fdopendir(directory);
    if (listing == nullptr) {
        close(directory);
        return;
    }
    // Removing entries while the listing is read is allowed: the rest is still listed.
    while (const dirent* entry = readdir(listing)) {
        if (LooksMadeHere(entry->d_name)) RemoveIfStale(dirfd(listing), entry->d_name);
    }
    closedir(listing);
}

}  // namespace autorun
