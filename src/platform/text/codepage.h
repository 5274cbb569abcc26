#pragma once
// The "ANSI code page": the byte encoding of every text the launcher works on, and the
// conversions between it, UTF-16 (the keyed table's values) and UTF-8 (what the toolkit draws).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace autorun {

using CodePage = unsigned;
constexpr CodePage kCodePageUtf8 = 65001;

// The code page Windows uses as ANSI code page for a language given by its ISO 639 code:
// 932 for "ja", 1251 for "ru", ... and 1252 for every other code. Chinese needs the region
// or script too, so the code may carry them after "_" or "-" in any case: "zh_TW", "zh-HK",
// "zh_Hant" give 950, "zh", "zh_CN", "zh_SG" give 936. Other languages ignore what follows.
CodePage AnsiCodePageForLanguage(std::string_view isoLanguage);

// The process's ANSI code page, decided once. On Windows: GetACP (1252 when the conversions
// do not support it). Elsewhere: AUTORUN_CODEPAGE when it holds a supported number, otherwise
// the code page of the locale's language and region (see locale.h).
CodePage AnsiCodePage();

// What AnsiCodePage decides, for a given value of AUTORUN_CODEPAGE (decimal; empty when
// unset) and locale name (e.g. "ja_JP.UTF-8").
CodePage ChooseAnsiCodePage(std::string_view codePageOverride, std::string_view localeName);

// The supported code page a decimal text names ("932"), or none.
std::optional<CodePage> SupportedCodePageNamed(std::string_view text);

// Whether the code page is one these conversions support.
bool IsSupportedCodePage(CodePage cp);

// Whether the byte starts a double-byte character (932, 936, 949, 950; never for others).
bool IsLeadByte(unsigned char byte, CodePage cp);

// Length in bytes of the character that starts at text[pos], as CharNextA steps: 2 for a lead
// byte whose second byte is present (whatever that byte is), otherwise 1; for 65001 the
// length of the well-formed UTF-8 sequence there, or 1 for a byte that starts none.
// pos must be < text.size() (1 is returned, and nothing read, when it is not).
std::size_t CharLengthAt(std::string_view text, std::size_t pos, CodePage cp);

// ANSI bytes -> UTF-16 and back. The two round-trip: every byte string comes back as the
// same bytes. Bytes that are no character of the code page map to U+DC00 + byte (lone low
// surrogates), and so do both bytes of a lead byte + second byte pair that is no character or
// whose character the code page writes with other bytes (932 has some characters twice);
// a lead byte without a possible second byte maps alone. For 65001 every byte of an
// ill-formed UTF-8 sequence maps alone.
// Utf16ToAnsi writes U+DC00..U+DCFF as the byte they stand for and "?" for a character the
// code page lacks (also for other unpaired surrogates). Both throw Error for a code page
// IsSupportedCodePage rejects.
std::u16string AnsiToUtf16(std::string_view ansi, CodePage cp);
std::string Utf16ToAnsi(std::u16string_view text, CodePage cp);

// UTF-16 <-> UTF-8: unpaired surrogates become U+FFFD in UTF-8; each byte of ill-formed
// UTF-8 becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view utf8);

// ANSI bytes -> UTF-8 for display: what AnsiToUtf16 gives, with U+FFFD for each byte that is
// no character; a character the code page holds twice is shown whichever bytes it has.
std::string AnsiToUtf8(std::string_view ansi, CodePage cp);

// Upper-casing as CharUpperBuffA does it: folds the letters of the code page (accented ones
// included for single-byte code pages), never changes the length, never touches the second
// byte of a double-byte character; for double-byte code pages and 65001 only ASCII letters
// change.
std::string AnsiUpper(std::string_view text, CodePage cp);

}  // namespace autorun
