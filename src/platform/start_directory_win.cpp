// Windows keeps a short (8.3) name of ASCII letters for most folders: entered by that name, the
// folder reads through the ANSI calls as a path the code page can spell.
#include <windows.h>

#include <string>

#include "platform/start_directory.h"

namespace autorun {

namespace {

// True when every character of the text has a character of the ANSI code page of its own.
bool Spellable(const std::wstring& text) {
    if (text.empty()) return true;
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, &usedDefault);
    return length > 0 && !usedDefault;
}

std::wstring CurrentDirectory() {
    std::wstring directory(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data());
        if (length == 0) return std::wstring();
        if (length < directory.size()) return directory.substr(0, length);
        directory.resize(length);
    }
}

std::wstring ShortName(const std::wstring& path) {
    const DWORD length = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (length == 0) return std::wstring();
    std::wstring shortName(length, L'\0');
    const DWORD written = GetShortPathNameW(path.c_str(), shortName.data(), length);
    if (written == 0 || written >= length) return std::wstring();
    shortName.resize(written);
    return shortName;
}

}  // namespace

SpellableStartDirectory::SpellableStartDirectory(CodePage) {
    const std::wstring directory = CurrentDirectory();
    if (Spellable(directory)) return;
    const std::wstring shortName = ShortName(directory);
    if (!shortName.empty() && Spellable(shortName)) SetCurrentDirectoryW(shortName.c_str());
}

SpellableStartDirectory::~SpellableStartDirectory() = default;

}  // namespace autorun
