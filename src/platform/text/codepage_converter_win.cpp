// The code-page converter over MultiByteToWideChar and WideCharToMultiByte. Both are asked to
// refuse what they cannot convert exactly (no replacement characters, no best fit), so that
// the round-trip rules of codepage.h hold as they do with iconv.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/error.h"
#include "platform/text/codepage_internal.h"

namespace autorun::codepage_detail {

namespace {

// The direction is found by comparing with this exact spelling, so callers must pass "UTF-16LE" to
// the letter.
constexpr const char* kUtf16 = "UTF-16LE";

// "CP932" -> 932; 0 for anything else.
CodePage CodePageOfName(const char* name) {
    // 0 can serve as the failure value because the constructor rejects it; Windows itself would
    // take 0 as CP_ACP, the system's own page.
    if (std::strncmp(name, "CP", 2) != 0) return 0;
    return static_cast<CodePage>(std::strtoul(name + 2, nullptr, 10));
}

// Sizes and capacity are in bytes, while n counts UTF-16 units, hence the factor 2: a double-byte
// character gives n = 1 and written = 2.
bool ToUtf16(CodePage cp, const char* in, std::size_t size, char* out, std::size_t capacity, std::size_t& written) {
    written = 0;
    // The Windows call treats a zero length as an error, so empty input is answered here as a
    // success with no output.
    if (size == 0) return true;
    std::wstring wide(size, L'\0');
    const int n = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, in, static_cast<int>(size), wide.data(),
                                      static_cast<int>(wide.size()));
    if (n <= 0 || static_cast<std::size_t>(n) * 2 > capacity) return false;
    std::memcpy(out, wide.data(), static_cast<std::size_t>(n) * 2);
    written = static_cast<std::size_t>(n) * 2;
    return true;
}

bool FromUtf16(CodePage cp, const char* in, std::size_t size, char* out, std::size_t capacity, std::size_t& written) {
    written = 0;
    if (size == 0) return true;
    if (size % 2 != 0) return false;
    std::wstring wide(size / 2, L'\0');
    // Copied and not cast, as the input bytes need not be aligned for wchar_t.
    std::memcpy(wide.data(), in, size);
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), out,
                                      static_cast<int>(capacity), nullptr, &usedDefault);
    // A character the page lacks does not make the call fail: it is replaced by the default
    // character and only usedDefault tells. Too small an output buffer gives n = 0.
    if (n <= 0 || usedDefault) return false;
    written = static_cast<std::size_t>(n);
    return true;
}

}  // namespace

// One side is UTF-16 and the other names the code page, which must also be installed on this
// system.
CodePageConverter::CodePageConverter(const char* toCode, const char* fromCode) {
    toUtf16_ = std::strcmp(toCode, kUtf16) == 0;
    codePage_ = CodePageOfName(toUtf16_ ? fromCode : toCode);
    if (codePage_ == 0 || !IsValidCodePage(codePage_)) {
        throw Error(std::string("Cannot convert texts from ") + fromCode + " to " + toCode);
    }
}

CodePageConverter::~CodePageConverter() = default;

bool CodePageConverter::Convert(const char* in, std::size_t size, char* out, std::size_t capacity,
                                std::size_t& written) {
    return toUtf16_ ? ToUtf16(codePage_, in, size, out, capacity, written)
                    : FromUtf16(codePage_, in, size, out, capacity, written);
}

}  // namespace autorun::codepage_detail
