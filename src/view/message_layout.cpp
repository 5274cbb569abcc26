#include "view/message_layout.h"

#include <algorithm>

namespace autorun {

namespace {

constexpr std::size_t kTabColumns = 8;

// One visible character: its UTF-8 bytes and whether a mnemonic underlines it.
struct Glyph {
    std::string_view bytes;
    bool underlined = false;
};

using Paragraph = std::vector<Glyph>;

std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Splits the text at its line breaks (LF, CR, CR LF or LF CR: one break each) and turns each
// piece into the characters it shows: "&" prefixes resolved, tabs expanded to blanks.
std::vector<Paragraph> SplitParagraphs(std::string_view text) {
    std::vector<Paragraph> paragraphs(1);
    bool underlineNext = false;
    std::size_t column = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsLineBreak(c)) {
            const bool pair = i + 1 < text.size() && IsLineBreak(text[i + 1]) && text[i + 1] != c;
            i += pair ? 2 : 1;
            paragraphs.emplace_back();
            column = 0;
            underlineNext = false;
            continue;
        }
        if (c == '&' && !(i + 1 < text.size() && text[i + 1] == '&')) {
            underlineNext = true;  // a trailing "&" marks nothing and shows nothing
            ++i;
            continue;
        }
        Paragraph& paragraph = paragraphs.back();
        if (c == '\t') {
            const std::size_t blanks = kTabColumns - column % kTabColumns;
            for (std::size_t k = 0; k < blanks; ++k) paragraph.push_back({" ", underlineNext && k == 0});
            column += blanks;
        } else {
            // "&&" shows the second "&"; every other character shows itself.
            const std::size_t start = c == '&' ? i + 1 : i;
            const std::size_t length =
                std::min(Utf8SequenceLength(static_cast<unsigned char>(text[start])), text.size() - start);
            paragraph.push_back({text.substr(start, length), underlineNext});
            ++column;
            i = start + length - 1;
        }
        underlineNext = false;
        ++i;
    }
    return paragraphs;
}

bool IsBlank(const Glyph& glyph) { return glyph.bytes == " "; }

void Append(MessageLine& line, const Glyph& glyph) {
    if (glyph.underlined) line.underlines.push_back({line.text.size(), glyph.bytes.size()});
    line.text += glyph.bytes;
}

class ParagraphWrapper {
public:
    ParagraphWrapper(int width, const TextMeasure& measure, std::vector<MessageLine>& out)
        : width_(width), measure_(measure), out_(out) {}

    void Wrap(const Paragraph& glyphs) {
        const auto end = glyphs.end();
        auto pos = glyphs.begin();
        // Blanks that open a paragraph are kept; blanks at a wrapping point are not.
        while (pos != end && IsBlank(*pos)) Append(line_, *pos++);
        while (pos != end) {
            const auto wordStart = std::find_if_not(pos, end, IsBlank);
            const auto wordEnd = std::find_if(wordStart, end, IsBlank);
            PlaceWord(pos, wordStart, wordEnd);
            pos = wordEnd;
        }
        Emit();
    }

private:
    using Iterator = Paragraph::const_iterator;

    bool Fits(const MessageLine& line) const { return measure_(line.text) <= width_; }

    // Blanks [blanks, word) and the word [word, wordEnd) go on the current line when they fit;
    // otherwise the word starts a new line, broken between characters if it is wider than one.
    void PlaceWord(Iterator blanks, Iterator word, Iterator wordEnd) {
        MessageLine candidate = line_;
        for (auto g = blanks; g != wordEnd; ++g) Append(candidate, *g);
        if (Fits(candidate)) {
            line_ = std::move(candidate);
            return;
        }
        if (word == wordEnd) return;  // blanks at the end of a paragraph that would overflow
        if (!line_.text.empty()) Emit();
        for (auto g = word; g != wordEnd; ++g) {
            MessageLine longer = line_;
            Append(longer, *g);
            if (!line_.text.empty() && !Fits(longer)) {
                Emit();
                Append(line_, *g);
            } else {
                line_ = std::move(longer);
            }
        }
    }

    void Emit() {
        out_.push_back(std::move(line_));
        line_ = MessageLine{};
    }

    int width_;
    const TextMeasure& measure_;
    std::vector<MessageLine>& out_;
    MessageLine line_;
};

}  // namespace

std::vector<MessageLine> LayoutMessage(std::string_view utf8, int width, const TextMeasure& measure) {
    std::vector<MessageLine> lines;
    if (utf8.empty()) return lines;
    ParagraphWrapper wrapper(width, measure, lines);
    for (const Paragraph& paragraph : SplitParagraphs(utf8)) wrapper.Wrap(paragraph);
    return lines;
}

}  // namespace autorun
