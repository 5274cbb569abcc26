#pragma once
// The launcher reads its medium through the current directory as a text of the ANSI code page
// ($PWD, autorun.inf, install.jar). A medium in a folder whose name the code page cannot spell
// (a Cyrillic or Japanese volume label or user name under a Western locale) would read as
// "????" and nothing on it could be found. Made at start, before anything reads the directory,
// this object gives the launcher a start directory that the code page can spell and that
// names the same folder; it changes nothing when the current one can be spelt already, or when
// no such name can be made (the launcher then reports the missing archive as before).
//
// On POSIX it makes a private folder (mode 0700, made by mkdtemp) in $XDG_RUNTIME_DIR when that
// is a private directory of this user, else in /tmp, holds in it a symbolic link "medium" to the
// current directory, enters the link and sets PWD to it, which ReturnCurrentDirectory reads.
// The link and its folder are removed when this object ends and on SIGHUP, SIGINT, SIGQUIT and
// SIGTERM; those of a launcher that was killed or crashed are removed by the next start of the
// same user (whatever its folder), once their maker is gone. A private folder keeps the link
// from being replaced by another user in a shared /tmp. On Windows it enters the directory's short (8.3) name, when the system keeps one.
#include "platform/text/codepage.h"

namespace autorun {

class SpellableStartDirectory {
public:
    explicit SpellableStartDirectory(CodePage cp);
    ~SpellableStartDirectory();
    SpellableStartDirectory(const SpellableStartDirectory&) = delete;
    SpellableStartDirectory& operator=(const SpellableStartDirectory&) = delete;
};

}  // namespace autorun
