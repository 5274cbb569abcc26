/*
 * Looks both action names up in one constant table by language number, so adding a language takes
 * one more row and no new code.
 */
#include "view/reader_words.h"

namespace autorun {

namespace {

// UTF-8. The languages the launcher has properties entries for.
struct ReaderWords {
    std::uint16_t language;
    const char* press;
    const char* check;
    const char* uncheck;
};

// Two literals are split because a hex escape takes in every hex digit that follows: unsplit, the
// "c" of "cken" would join \xBC.
constexpr ReaderWords kWords[] = {
    {9, "Press", "Check", "Uncheck"},
    {7,
     "Dr\xC3\xBC"
     "cken",
     "Aktivieren", "Deaktivieren"},
    {10, "Presionar", "Activar", "Desactivar"},
    {12, "Appuyer", "Cocher",
     "D\xC3\xA9"
     "cocher"},
    // 押す, チェックする, チェックを外す
    {17, "\xE6\x8A\xBC\xE3\x81\x99", "\xE3\x83\x81\xE3\x82\xA7\xE3\x83\x83\xE3\x82\xAF\xE3\x81\x99\xE3\x82\x8B",
     "\xE3\x83\x81\xE3\x82\xA7\xE3\x83\x83\xE3\x82\xAF\xE3\x82\x92\xE5\xA4\x96\xE3\x81\x99"},
};

const ReaderWords& WordsFor(std::uint16_t language) {
    for (const ReaderWords& words : kWords) {
        if (words.language == language) return words;
    }
    // English must stay row 0: a number with no row, such as 16, ends up here.
    return kWords[0];
}

}  // namespace

std::string PressActionName(std::uint16_t language) { return WordsFor(language).press; }

std::string TickActionName(std::uint16_t language, bool checked) {
    const ReaderWords& words = WordsFor(language);
    return checked ? words.uncheck : words.check;
}

}  // namespace autorun
