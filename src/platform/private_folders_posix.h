#pragma once
// The launcher's private folders in a shared directory (see start_directory.h): each is made by
// one process and held by it, through a lock on the folder, for as long as that process lives.
// The kernel lets go of the lock however the process ends, SIGKILL and a crash included, so a
// folder that no one holds is one whose maker is gone, and a later start may clear it.

#include <string>

namespace autorun {

// Names made here: the prefix, then the six characters mkdtemp chooses. Launchers of earlier
// versions named theirs "autorun-XXXXXX" and held no lock: a running one's folder would look
// stale, so only folders of this prefix are ever cleared.
inline constexpr const char* kPrivateFolderPrefix = "autorun-held-";
// The symbolic link a private folder holds.
inline constexpr const char* kPrivateFolderLink = "medium";

// Makes a folder of mode 0700 named from `pattern` (ending in "XXXXXX", which mkdtemp replaces
// in place) and takes its lock; the descriptor that holds the lock, or -1 (nothing made) when
// either fails. The lock lasts until the descriptor is closed, which no started program
// inherits.
int MakeHeldFolder(char* pattern);

// Clears the folders in `base` that look made by MakeHeldFolder, belong to this user, hold the
// link and nothing else, and are held by no one: the link and the folder go. Everything else in
// `base` (folders of other users, of a running launcher, or with other contents) stays.
void RemoveStaleFolders(const std::string& base);

}  // namespace autorun
