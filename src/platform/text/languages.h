#pragma once
// The languages a medium speaks, once: for each, the name the authoring tool takes for it, the
// suffix of its properties entries, the Windows primary language number that chooses it, the
// character set of the launcher's fonts, the code page its users' texts are written in, and
// the font family the Linux face draws that character set with. The loader, `autorun-disc`
// (check, config, preview) and the faces all read it: a new language is one row here plus its
// properties entries.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/codepage.h"

namespace autorun {

// The character sets of the launcher's fonts, by their Windows numbers.
constexpr int kDefaultCharset = 1;  // the system's default set
constexpr int kShiftJisCharset = 128;

struct Language {
    const char* code;        // "de": the ISO 639 code, as --lang takes it ("en" for the default language)
    const char* suffix;      // "_de": of its properties entries ("" for the default language)
    std::uint16_t number;    // the Windows primary language number (7)
    int charset;             // the character set of the launcher's fonts and dialogs (1; 128 is Shift-JIS)
    CodePage codePage;       // the ANSI code page of its users (1252; 932)
    const char* fontFamily;  // what the Linux face draws the character set with ("DejaVu Sans")
};

// Every language, the default one (English, no suffix) first.
const std::vector<Language>& Languages();

// The language of a Windows primary language number; the default language for any other.
const Language& LanguageOfNumber(std::uint16_t number);

// The language of an ISO 639 code ("de"), or none.
const Language* LanguageOfCode(const std::string& code);

// The language whose fonts use this character set, or whose users write in this code page; the
// first such (the default language for the default set and 1252), or none.
const Language* LanguageOfCharset(int charset);
const Language* LanguageOfCodePage(CodePage cp);

// The font family of a character set: its language's, the default language's for any other.
const char* FontFamilyOfCharset(int charset);

// The code page AUTORUN_CODEPAGE names (decimal) when it names a supported one, read once.
std::optional<CodePage> CodePageOverride();

// The code page a user of this language reads texts in: the override when set, else its own.
CodePage CodePageOf(const Language& language);

}  // namespace autorun
