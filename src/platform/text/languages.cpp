/*
 * Keeps one table of languages and answers lookups by number, code, character set and code page
 * with a linear scan that returns the first matching row. Row order therefore matters: the first
 * row is the fallback and wins where rows share a value. The references and pointers handed out
 * point into a static vector and stay valid while the program runs.
 */
#include "platform/text/languages.h"

#include <cstdlib>

namespace autorun {

const std::vector<Language>& Languages() {
    static const std::vector<Language> languages = {
        {"en", "", 9, kDefaultCharset, 1252, "DejaVu Sans"},
        {"de", "_de", 7, kDefaultCharset, 1252, "DejaVu Sans"},
        {"es", "_es", 10, kDefaultCharset, 1252, "DejaVu Sans"},
        {"fr", "_fr", 12, kDefaultCharset, 1252, "DejaVu Sans"},
        {"ja", "_ja", 17, kShiftJisCharset, 932, "IPAGothic"},
    };
    return languages;
}

const Language& LanguageOfNumber(std::uint16_t number) {
    for (const Language& language : Languages()) {
        if (language.number == number) return language;
    }
    return Languages().front();
}

const Language* LanguageOfCode(const std::string& code) {
    for (const Language& language : Languages()) {
        if (code == language.code) return &language;
    }
    return nullptr;
}

// Four rows share kDefaultCharset, so that set yields the first of them, "en"; 128 yields "ja".
const Language* LanguageOfCharset(int charset) {
    for (const Language& language : Languages()) {
        if (language.charset == charset) return &language;
    }
    return nullptr;
}

const Language* LanguageOfCodePage(CodePage cp) {
    for (const Language& language : Languages()) {
        if (language.codePage == cp) return &language;
    }
    return nullptr;
}

const char* FontFamilyOfCharset(int charset) {
    const Language* language = LanguageOfCharset(charset);
    return (language != nullptr ? *language : Languages().front()).fontFamily;
}

std::optional<CodePage> CodePageOverride() {
    // The environment is read during the first call only; a later change of the variable has no
    // effect.
    static const std::optional<CodePage> codePage = []() -> std::optional<CodePage> {
        const char* text = std::getenv("AUTORUN_CODEPAGE");
        return text == nullptr ? std::nullopt : SupportedCodePageNamed(text);
    }();
    return codePage;
}

CodePage CodePageOf(const Language& language) { return CodePageOverride().value_or(language.codePage); }

}  // namespace autorun
