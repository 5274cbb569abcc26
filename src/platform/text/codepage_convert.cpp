// ANSI bytes <-> UTF-16 and ANSI -> UTF-8 for every supported code page.
#include "platform/text/codepage_internal.h"
#include "platform/error.h"

namespace autorun {
namespace {

using namespace codepage_detail;

void RequireSupported(CodePage cp) {
    if (!IsSupportedCodePage(cp)) {
        throw Error("Code page " + std::to_string(cp) + " is not supported");
    }
}

std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::u16string Utf8AnsiToUtf16(std::string_view ansi) {
    std::u16string text;
    text.reserve(ansi.size());
    for (std::size_t pos = 0; pos < ansi.size();) {
        if (static_cast<unsigned char>(ansi[pos]) < 0x80) {
            text += static_cast<char16_t>(ansi[pos++]);
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8At(ansi, pos, codePoint);
        if (length == 0) {
            text += EscapeByte(static_cast<unsigned char>(ansi[pos]));
            ++pos;
        } else {
            AppendUtf16(text, codePoint);
            pos += length;
        }
    }
    return text;
}

std::u16string SingleByteToUtf16(std::string_view ansi, CodePage cp) {
    const SingleByteTable& table = SingleByteTableFor(cp);
    std::u16string text(ansi.size(), u'\0');
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        text[i] = table.toUnicode[static_cast<unsigned char>(ansi[i])];
    }
    return text;
}

// A lead byte and a byte that may follow it always make one character, so that an undefined
// pair does not shift the rest of the text: a pair that is no (exact) character becomes two
// escapes. A lead byte without a possible second byte is escaped on its own.
std::u16string DoubleByteToUtf16(std::string_view ansi, CodePage cp, bool exact) {
    DoubleByteCodec& codec = DoubleByteCodecFor(cp);
    std::u16string text;
    text.reserve(ansi.size());
    for (std::size_t pos = 0; pos < ansi.size(); ++pos) {
        const auto byte = static_cast<unsigned char>(ansi[pos]);
        const auto next = pos + 1 < ansi.size() ? static_cast<unsigned char>(ansi[pos + 1]) : 0;
        if (byte < 0x80) {
            text += byte;
        } else if (IsLeadByte(byte, cp) && pos + 1 < ansi.size() && IsTrailByte(next, cp)) {
            const char16_t c = codec.DecodePair(byte, next, exact);
            if (c == DoubleByteCodec::kNoCharacter) {
                text += EscapeByte(byte);
                text += EscapeByte(next);
            } else {
                text += c;
            }
            ++pos;
        } else {
            const char16_t c = IsLeadByte(byte, cp) ? DoubleByteCodec::kNoCharacter : codec.DecodeSingle(byte, exact);
            text += c == DoubleByteCodec::kNoCharacter ? EscapeByte(byte) : c;
        }
    }
    return text;
}

// Code point of the character at text[i] and the number of units it takes; a lone surrogate
// stands for itself.
char32_t CodePointAt(std::u16string_view text, std::size_t i, std::size_t& units) {
    units = 1;
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        units = 2;
        return 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    return text[i];
}

// Appends the code page's bytes of one character (not ASCII, not an escape), or "?".
class AnsiEncoder {
public:
    explicit AnsiEncoder(CodePage cp)
        : cp_(cp),
          singleByte_(IsSingleByteCodePage(cp) ? &SingleByteTableFor(cp) : nullptr),
          doubleByte_(IsDoubleByteCodePage(cp) ? &DoubleByteCodecFor(cp) : nullptr) {}

    void Append(std::string& out, char32_t c) const {
        if (cp_ == kCodePageUtf8) {
            if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
                out += '?';
            } else {
                AppendUtf8(out, c);
            }
        } else if (c > 0xFFFF) {
            out += '?';
        } else if (singleByte_ != nullptr) {
            const auto found = singleByte_->fromUnicode.find(static_cast<char16_t>(c));
            out += found == singleByte_->fromUnicode.end() ? '?' : static_cast<char>(found->second);
        } else {
            const std::uint16_t bytes = doubleByte_->Encode(static_cast<char16_t>(c));
            if (bytes == DoubleByteCodec::kNoBytes) {
                out += '?';
            } else {
                if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
                out += static_cast<char>(bytes & 0xFF);
            }
        }
    }

private:
    CodePage cp_;
    const SingleByteTable* singleByte_;
    DoubleByteCodec* doubleByte_;
};

}  // namespace

std::u16string AnsiToUtf16(std::string_view ansi, CodePage cp) {
    RequireSupported(cp);
    if (IsAscii(ansi)) return Widen(ansi);
    if (cp == kCodePageUtf8) return Utf8AnsiToUtf16(ansi);
    if (IsSingleByteCodePage(cp)) return SingleByteToUtf16(ansi, cp);
    return DoubleByteToUtf16(ansi, cp, true);
}

std::string Utf16ToAnsi(std::u16string_view text, CodePage cp) {
    RequireSupported(cp);
    const AnsiEncoder encoder(cp);
    std::string ansi;
    ansi.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            ansi += static_cast<char>(unit);
            ++i;
        } else if (IsEscapedByte(unit)) {
            ansi += static_cast<char>(unit - 0xDC00);
            ++i;
        } else {
            std::size_t units = 1;
            encoder.Append(ansi, CodePointAt(text, i, units));
            i += units;
        }
    }
    return ansi;
}

std::string AnsiToUtf8(std::string_view ansi, CodePage cp) {
    RequireSupported(cp);
    if (IsAscii(ansi)) return std::string(ansi);
    // Display may show characters that have a second, preferred byte sequence.
    if (IsDoubleByteCodePage(cp)) return Utf16ToUtf8(DoubleByteToUtf16(ansi, cp, false));
    return Utf16ToUtf8(AnsiToUtf16(ansi, cp));
}

}  // namespace autorun
