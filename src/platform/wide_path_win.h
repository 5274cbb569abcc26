#pragma once
// The authoring tool's texts are UTF-8 (the launcher's are ANSI, see files.h); Windows' file and
// process functions take UTF-16. These convert at that boundary, so that names beyond the ANSI
// code page pass whole both ways.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace autorun {

// UTF-8 as UTF-16; throws Error for bytes that are no UTF-8.
std::wstring Widen(std::string_view utf8);

// UTF-16 as UTF-8 (an unpaired surrogate becomes U+FFFD).
std::string Narrow(std::wstring_view wide);

// A path for the wide file functions: "/" and "\" both taken as separators, and a path too
// long for the classic limit (260) made absolute with the "\\?\" prefix that lifts it.
std::wstring WidePath(const std::string& utf8Path);

// The system's text for an error code (GetLastError()), as UTF-8 without its line end.
std::string SystemMessage(DWORD error);

// A program's command line from its arguments, quoted so that the C runtime's splitting of
// the line (and CommandLineToArgvW) gives back the same words.
std::wstring QuotedCommandLine(const std::wstring& program, const std::vector<std::wstring>& arguments);

}  // namespace autorun
