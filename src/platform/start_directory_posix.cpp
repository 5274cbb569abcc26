#include "platform/start_directory.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/files.h"
#include "platform/private_folders_posix.h"

namespace autorun {

namespace {

// What the signal handler removes: fixed buffers, as a handler may touch nothing else.
char linkPath[4096];
char folderPath[4096];
volatile sig_atomic_t linkMade = 0;
int folderLock = -1;  // held for as long as the folder is ours

const int kCleanedSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
struct sigaction previousActions[sizeof kCleanedSignals / sizeof kCleanedSignals[0]];

void RemoveLink() {
    if (!linkMade) return;
    linkMade = 0;
    unlink(linkPath);
    rmdir(folderPath);
    close(folderLock);
    folderLock = -1;
}

extern "C" void RemoveLinkAndDie(int signal) {
    RemoveLink();
    ::signal(signal, SIG_DFL);
    raise(signal);  // delivered when the handler returns: the process ends as the signal says
}

bool Spellable(const std::string& name, CodePage cp) {
    return ToFileSystemText(FromFileSystemText(name, cp), cp) == name;
}

std::string PhysicalCurrentDirectory() {
    char* directory = getcwd(nullptr, 0);
    if (directory == nullptr) return std::string();
    std::string result(directory);
    std::free(directory);
    return result;
}

// $XDG_RUNTIME_DIR when it is a directory of this user that no one else may enter.
std::string PrivateBase(CodePage cp) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime != nullptr && runtime[0] == '/' && Spellable(runtime, cp) && stat(runtime, &info) == 0 &&
        S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0) {
        return runtime;
    }
    return "/tmp";
}

// A signal the launcher was started to ignore (nohup's SIGHUP) stays ignored.
void HandleSignals() {
    struct sigaction action {};
    action.sa_handler = RemoveLinkAndDie;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) {
        sigaction(kCleanedSignals[i], nullptr, &previousActions[i]);
        if (previousActions[i].sa_handler != SIG_IGN) sigaction(kCleanedSignals[i], &action, nullptr);
    }
}

void RestoreSignals() {
    for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i)
        sigaction(kCleanedSignals[i], &previousActions[i], nullptr);
}

}  // namespace

SpellableStartDirectory::SpellableStartDirectory(CodePage cp) {
    const std::string base = PrivateBase(cp);
    // Folders left by launchers that were killed or crashed: no handler ran for them.
    RemoveStaleFolders(base);
    const std::string directory = PhysicalCurrentDirectory();
    if (directory.empty() || Spellable(directory, cp)) return;
    const std::string folder = base + "/" + kPrivateFolderPrefix + "XXXXXX";
    const std::string link = folder + "/" + kPrivateFolderLink;
    if (link.size() >= sizeof linkPath) return;
    std::strcpy(folderPath, folder.c_str());
    folderLock = MakeHeldFolder(folderPath);
    if (folderLock < 0) return;
    std::strcpy(linkPath, folderPath);
    std::strcat(linkPath, "/");
    std::strcat(linkPath, kPrivateFolderLink);
    // The handlers first: from the moment the link exists, a signal removes it.
    HandleSignals();
    linkMade = 1;
    if (symlink(directory.c_str(), linkPath) == 0 && chdir(linkPath) == 0 && setenv("PWD", linkPath, 1) == 0) return;
    // Entered or not, this is the medium's folder: without the link it reads under its own name.
    RemoveLink();
    RestoreSignals();
}

SpellableStartDirectory::~SpellableStartDirectory() {
    if (!linkMade) return;
    RemoveLink();
    RestoreSignals();
}

}  // namespace autorun
