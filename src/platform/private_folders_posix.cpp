#include "platform/private_folders_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace autorun {

namespace {

bool LooksMadeHere(const char* name) {
    const std::size_t prefix = std::strlen(kPrivateFolderPrefix);
    return std::strncmp(name, kPrivateFolderPrefix, prefix) == 0 && std::strlen(name) == prefix + 6;
}

// The folder's entries other than "." and "..", or none when it cannot be read.
std::vector<std::string> Entries(int folder) {
    std::vector<std::string> names;
    const int copy = dup(folder);  // closedir closes what fdopendir was given
    if (copy < 0) return names;
    DIR* listing = fdopendir(copy);
    if (listing == nullptr) {
        close(copy);
        return names;
    }
    while (const dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
    }
    closedir(listing);
    return names;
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
        const std::vector<std::string> entries = Entries(folder);
        struct stat link {};
        if (entries.size() == 1 && entries[0] == kPrivateFolderLink &&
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
    std::vector<std::string> candidates;
    for (const std::string& name : Entries(directory)) {
        if (LooksMadeHere(name.c_str())) candidates.push_back(name);
    }
    for (const std::string& name : candidates) RemoveIfStale(directory, name.c_str());
    close(directory);
}

}  // namespace autorun
