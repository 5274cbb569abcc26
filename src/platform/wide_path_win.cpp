/*
 * Converts texts, paths, error messages and command lines between UTF-8 and the UTF-16 of the
 * Windows functions. Widen and Narrow do the conversion, and WidePath and SystemMessage build on
 * them. The two differ on bad input: Widen throws, while Narrow substitutes, so that turning a
 * system message or a name into UTF-8 does not itself fail over an unpaired surrogate.
 * QuotedCommandLine works on UTF-16 alone.
 */
#include "platform/wide_path_win.h"

#include "platform/error.h"

namespace autorun {

namespace {

// Paths this long or longer get the prefix: the classic limit less room for a file name that
// a function adds itself (a temporary name beside a target).
constexpr std::size_t kShortPathLimit = 240;

bool HasLongPathPrefix(const std::wstring& path) { return path.rfind(L"\\\\?\\", 0) == 0; }

std::wstring FullPath(const std::wstring& path) {
    // With no buffer the function returns the size needed with the terminator, on success the
    // length without it. A second result of `needed` or more therefore means that the path grew
    // between the calls, and the path is returned as given.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    return full;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
    // MultiByteToWideChar reports a length of 0 as an error, so empty text must be answered here
    // or it would throw below.
    if (utf8.empty()) return std::wstring();
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0) throw Error("the text \"" + std::string(utf8) + "\" is not UTF-8");
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view wide) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring WidePath(const std::string& utf8Path) {
    std::wstring path = Widen(utf8Path);
    // Windows passes a prefixed path on without parsing it, so it is left exactly as the caller
    // wrote it.
    if (HasLongPathPrefix(path)) return path;
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    if (path.size() < kShortPathLimit) return path;
    const std::wstring full = FullPath(path);
    // The two leading backslashes give way to the UNC prefix: \\server\share\f becomes
    // \\?\UNC\server\share\f.
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share\...
    return L"\\\\?\\" + full;
}

std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    // IGNORE_INSERTS leaves placeholders such as %1 in the text, as there are no arguments to fill
    // them. The system allocates the buffer, which LocalFree must release.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length > 0 ? Narrow(std::wstring_view(text, length)) : std::string();
    if (text != nullptr) LocalFree(text);
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' || message.back() == '.')) {
        message.pop_back();
    }
    // An error code without a text still gives a message: 12345 would read "system error 12345".
    return message.empty() ? "system error " + std::to_string(error) : message;
}

namespace {

// One word quoted as the C runtime reads it back: backslashes count only before a double quote.
std::wstring QuotedWord(const std::wstring& word) {
    // An empty word needs quotes, or it would vanish from the command line.
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and one more escapes the quote: two and a quote
        // become five and a quote. Before other characters they are written as counted.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

}  // namespace

std::wstring QuotedCommandLine(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    // The program's name is read up to the next quote, without escapes: it is quoted whole.
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments) line += L" " + QuotedWord(argument);
    return line;
}

}  // namespace autorun
