#include "view/font_spec.h"

#include "platform/text/languages.h"

namespace autorun {

CodePage TextCodePage(const FontSpec& font) {
    if (font.charset == kDefaultCharset) return font.ansiCodePage;
    for (const Language& language : Languages()) {
        if (language.charset == font.charset) return language.codePage;
    }
    return font.ansiCodePage;
}

}  // namespace autorun
