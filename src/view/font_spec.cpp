/*
 * Builds the window fonts and derives a text's code page from its font's character set.
 */
#include "view/font_spec.h"

#include "platform/text/languages.h"

namespace autorun {

FontSpec BoldWindowFont(CodePage cp) { return FontSpec{13, true, kDefaultCharset, cp}; }
FontSpec RegularWindowFont(CodePage cp) { return FontSpec{11, false, kDefaultCharset, cp}; }

CodePage TextCodePage(const FontSpec& font) {
    const Language* language = LanguageOfCharset(font.charset);
    // A character set without a language in the table also falls back to the ANSI code page.
    return font.charset == kDefaultCharset || language == nullptr ? font.ansiCodePage : language->codePage;
}

}  // namespace autorun
