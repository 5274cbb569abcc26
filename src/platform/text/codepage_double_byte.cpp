// Characters of the double-byte code pages (932, 936, 949, 950) through iconv, one character
// at a time, each answer remembered: a text touches few distinct characters, so after the
// first ones a conversion costs a table look-up per character.
#include <map>

#include "platform/text/codepage_internal.h"

namespace autorun::codepage_detail {
namespace {

// The casts to unsigned char stop a negative char from filling the high bits; 0x42 0x30 reads as
// 0x3042.
char16_t ReadUtf16Le(const char* bytes) {
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8);
}

}  // namespace

// Each table has one entry for every 16-bit value, so any pair or UTF-16 unit is a valid index. A
// 0 means not asked yet; no decoded character is 0, since those below 0x80 are refused.
DoubleByteCodec::DoubleByteCodec(CodePage cp)
    : toUtf16_("UTF-16LE", IconvName(cp)),
      fromUtf16_(IconvName(cp), "UTF-16LE"),
      pairs_(0x10000, 0),
      exactPairs_(0x10000, false),
      encoded_(0x10000, 0) {}

// Exactness is worked out once, with the first decoding, by encoding the character again; the
// exact argument only selects which remembered answer is given.
char16_t DoubleByteCodec::DecodeSingle(unsigned char byte, bool exact) {
    char16_t& c = singles_[byte];
    if (c == 0) {
        const char in = static_cast<char>(byte);
        c = DecodeUncached(&in, 1);
        exactSingles_[byte] = c != kNoCharacter && Encode(c) == byte;
    }
    return exact && !exactSingles_[byte] ? kNoCharacter : c;
}

// The key is lead byte high, trail byte low, as Encode packs its result, so the two compare
// directly: 0x82 0xA0 is 0x82A0.
char16_t DoubleByteCodec::DecodePair(unsigned char lead, unsigned char trail, bool exact) {
    const std::uint16_t bytes = static_cast<std::uint16_t>(lead << 8 | trail);
    char16_t& c = pairs_[bytes];
    if (c == 0) {
        const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        c = DecodeUncached(in, 2);
        exactPairs_[bytes] = c != kNoCharacter && Encode(c) == bytes;
    }
    return exact && !exactPairs_[bytes] ? kNoCharacter : c;
}

std::uint16_t DoubleByteCodec::Encode(char16_t c) {
    std::uint16_t& bytes = encoded_[c];
    if (bytes == 0) bytes = EncodeUncached(c);
    return bytes;
}

char16_t DoubleByteCodec::DecodeUncached(const char* bytes, std::size_t size) {
    char out[8];
    std::size_t written = 0;
    // Exactly one UTF-16 unit is accepted; a surrogate pair or a sequence of two characters would
    // not fit a table entry.
    if (!toUtf16_.Convert(bytes, size, out, sizeof out, written) || written != 2) {
        return kNoCharacter;
    }
    const char16_t c = ReadUtf16Le(out);
    // Surrogates are refused because U+DC00 + byte is the escape for undecodable bytes, and a real
    // character must not look like one.
    return c < 0x80 || IsHighSurrogate(c) || IsLowSurrogate(c) ? kNoCharacter : c;
}

std::uint16_t DoubleByteCodec::EncodeUncached(char16_t c) {
    if (c < 0x80 || IsHighSurrogate(c) || IsLowSurrogate(c)) return kNoBytes;
    const char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    char out[8];
    std::size_t written = 0;
    if (!fromUtf16_.Convert(in, 2, out, sizeof out, written)) return kNoBytes;
    const auto first = static_cast<unsigned char>(out[0]);
    // A single byte below 0x80 is refused, as it would read back as ASCII and not as c.
    if (written == 1 && first >= 0x80) return first;
    if (written == 2) return static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(out[1]));
    return kNoBytes;
}

// Building a codec opens two converters and fills large tables, so each page's codec is made on
// first use and kept. If construction throws, the entry stays null and the next call tries again.
DoubleByteCodec& DoubleByteCodecFor(CodePage cp) {
    static std::map<CodePage, std::unique_ptr<DoubleByteCodec>> codecs;
    std::unique_ptr<DoubleByteCodec>& codec = codecs[cp];
    if (!codec) codec = std::make_unique<DoubleByteCodec>(cp);
    return *codec;
}

}  // namespace autorun::codepage_detail
