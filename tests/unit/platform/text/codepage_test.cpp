/*
 * Exercises the conversions between code page bytes, UTF-16 and UTF-8, along with code page
 * choice, character lengths and upper-casing. The central rule is that bytes decoded to UTF-16 and
 * encoded again in the same code page come back unchanged, even when malformed. To make that
 * possible, a byte that cannot be decoded exactly travels as a lone low surrogate, 0xDC00 plus the
 * byte. Exhaustive, hand-picked and random inputs test the rule as a whole, and tables then fix
 * what particular sequences mean.
 */
#include "platform/text/codepage.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <locale.h>
#include <random>
#include <string>
#include <vector>
#include <wctype.h>

#include "platform/text/codepage_internal.h"
#include "platform/error.h"

namespace autorun {
namespace {

// The single-byte round trip, the random round trip and the random upper-casing test loop over
// this list, so a code page added here is covered by them without further changes.
const std::vector<CodePage> kAllCodePages = {874,  932,  936,  949,  950,  1250, 1251, 1252,
                                             1253, 1254, 1255, 1256, 1257, 1258, 65001};
const std::vector<CodePage> kDoubleByteCodePages = {932, 936, 949, 950};

// The explicit count of 1 makes the value 0 a one-byte string rather than an empty one, which the
// loops from 0 to 255 depend on.
std::string Byte(unsigned value) { return std::string(1, static_cast<char>(value)); }

std::string Bytes(unsigned first, unsigned second) { return Byte(first) + Byte(second); }

// Gives two digits and a space for each byte, so "\x82\xA0" becomes "82 A0 " and messages can go
// on without a space of their own. The loop variable is unsigned char because a signed one would
// be negative from 0x80 up and index outside the digits.
std::string Hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
        hex += ' ';
    }
    return hex;
}

// Comparing the hex forms keeps a failure message readable when the bytes are not valid text.
void ExpectRoundTrip(const std::string& ansi, CodePage cp) {
    EXPECT_EQ(Hex(Utf16ToAnsi(AnsiToUtf16(ansi, cp), cp)), Hex(ansi)) << "code page " << cp;
}

// --- which code page --------------------------------------------------------------------

TEST(AnsiCodePageForLanguage, GivesWindowsCodePageOfEachLanguage) {
    const struct {
        const char* language;
        CodePage expected;
    } cases[] = {
        {"ja", 932},     {"ko", 949},    {"zh", 936},      {"zh_CN", 936},      {"zh_SG", 936},   {"zh_TW", 950},
        {"zh-HK", 950},  {"zh_MO", 950}, {"zh_Hant", 950}, {"zh_Hant_TW", 950}, {"zh_Hans", 936}, {"ZH_tw", 950},
        {"cs", 1250},    {"pl", 1250},   {"hu", 1250},     {"sk", 1250},        {"sl", 1250},     {"hr", 1250},
        {"ro", 1250},    {"sq", 1250},   {"bs", 1250},     {"ru", 1251},        {"uk", 1251},     {"bg", 1251},
        {"be", 1251},    {"sr", 1251},   {"mk", 1251},     {"el", 1253},        {"tr", 1254},     {"az", 1254},
        {"he", 1255},    {"ar", 1256},   {"fa", 1256},     {"ur", 1256},        {"et", 1257},     {"lv", 1257},
        {"lt", 1257},    {"vi", 1258},   {"th", 874},      {"de", 1252},        {"en", 1252},     {"fr", 1252},
        {"es", 1252},    {"pt", 1252},   {"", 1252},       {"xx", 1252},        {"JA", 932},      {"ja_JP", 932},
        {"ru-RU", 1251},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiCodePageForLanguage(c.language), c.expected) << c.language;
    }
}

// An override that is not purely digits, or names no supported code page, is passed over and the
// locale decides. So "437" with ja_JP gives 932, " 932" with de_DE gives 1252 because of the
// space, and 99999999999, too big for 32 bits, leaves ko_KR with 949. The codeset in the locale
// name has no say: ru_RU.KOI8-R still gives 1251.
TEST(ChooseAnsiCodePage, OverrideWinsWhenItNamesASupportedCodePage) {
    const struct {
        const char* override;
        const char* locale;
        CodePage expected;
    } cases[] = {
        {"65001", "ja_JP.UTF-8", 65001},
        {"1251", "de_DE.UTF-8", 1251},
        {"932", "", 932},
        {"", "ja_JP.UTF-8", 932},
        {"", "zh_TW.UTF-8", 950},
        {"", "zh_CN.GB18030", 936},
        {"", "ru_RU.KOI8-R", 1251},
        {"", "C.UTF-8", 1252},
        {"", "", 1252},
        {"437", "ja_JP", 932},
        {"utf8", "ru_RU", 1251},
        {" 932", "de_DE", 1252},
        {"932 ", "de_DE", 1252},
        {"-932", "de_DE", 1252},
        {"99999999999", "ko_KR", 949},
        {"0", "el_GR", 1253},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseAnsiCodePage(c.override, c.locale), c.expected)
            << "'" << c.override << "' '" << c.locale << "'";
    }
}

TEST(AnsiCodePage, IsSupported) { EXPECT_TRUE(IsSupportedCodePage(AnsiCodePage())); }

TEST(IsSupportedCodePage, KnowsExactlyTheConvertibleCodePages) {
    for (CodePage cp : kAllCodePages) EXPECT_TRUE(IsSupportedCodePage(cp)) << cp;
    // 1249, 1259, 65000 and 65002 sit right beside supported numbers, so a range check that is off
    // by one would show here.
    for (CodePage cp : {0u, 437u, 850u, 1200u, 1249u, 1259u, 20127u, 65000u, 65002u}) {
        EXPECT_FALSE(IsSupportedCodePage(cp)) << cp;
    }
}

TEST(Conversions, RejectUnsupportedCodePage) {
    EXPECT_THROW(AnsiToUtf16("abc", 437), Error);
    EXPECT_THROW(Utf16ToAnsi(u"abc", 437), Error);
    EXPECT_THROW(AnsiToUtf8("abc", 437), Error);
}

// --- lead bytes and character lengths -------------------------------------------------------

TEST(IsLeadByte, FollowsEachCodePagesLeadByteRanges) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        // Code page 932 has two lead byte ranges because the half-width katakana, such as 0xB1,
        // lie between them as single bytes.
        const bool lead932 = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        const bool leadChinese = byte >= 0x81 && byte <= 0xFE;
        EXPECT_EQ(IsLeadByte(b, 932), lead932) << byte;
        EXPECT_EQ(IsLeadByte(b, 936), leadChinese) << byte;
        EXPECT_EQ(IsLeadByte(b, 949), leadChinese) << byte;
        EXPECT_EQ(IsLeadByte(b, 950), leadChinese) << byte;
        // UTF-8 has no lead bytes in this sense; its longer sequences are recognised by
        // CharLengthAt instead.
        for (CodePage cp : {874u, 1250u, 1252u, 1258u, 65001u}) EXPECT_FALSE(IsLeadByte(b, cp));
    }
}

// A cut-off or malformed sequence counts as one byte, so a loop that advances by the result always
// moves on and looks at the next byte afresh. In "a\x82\xA0z" the pair fills positions 1 and 2,
// which is why the length is asked for at 0, 1 and 3: positions are expected to be the start of a
// character.
TEST(CharLengthAt, CountsDoubleByteAndUtf8Characters) {
    const struct {
        std::string text;
        std::size_t pos;
        CodePage cp;
        std::size_t expected;
    } cases[] = {
        {"a\x82\xA0z", 0, 932, 1},
        {"a\x82\xA0z", 1, 932, 2},
        {"a\x82\xA0z", 3, 932, 1},
        {"\x95\x5C", 0, 932, 2},  // the trail byte looks like "\"
        {"ab\x82", 2, 932, 1},    // lead byte without its second byte
        {"\xB1\xB2", 0, 932, 1},  // half-width katakana
        {"\xA4\xA4", 0, 950, 2},
        {"\xC4\xE3", 0, 936, 2},
        {"\xB0\xA1", 0, 949, 2},
        {"\x82\xA0", 0, 1252, 1},
        {"\xE3\x81\x82", 0, 65001, 3},
        {"\xC3\xA9", 0, 65001, 2},
        {"\xF0\x9F\x98\x80", 0, 65001, 4},
        {"\xE3\x81", 0, 65001, 1},      // cut-off sequence
        {"\x81\x82", 0, 65001, 1},      // continuation byte
        {"\xC0\xAF", 0, 65001, 1},      // over-long form
        {"\xED\xA0\x80", 0, 65001, 1},  // encoded surrogate
        {"x", 0, 65001, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharLengthAt(c.text, c.pos, c.cp), c.expected) << Hex(c.text) << "at " << c.pos << " cp " << c.cp;
    }
}

// --- round trip ---------------------------------------------------------------------------

TEST(RoundTrip, EverySingleByteInEveryCodePage) {
    for (CodePage cp : kAllCodePages) {
        std::string all;
        for (unsigned byte = 0; byte < 256; ++byte) {
            // The neighbours matter for lead bytes. Alone, 0x82 has no second byte; before "A"
            // (0x41) it may be taken as the first half of a pair; after "A" it must not disturb
            // the character already read.
            ExpectRoundTrip(Byte(byte), cp);
            ExpectRoundTrip(Byte(byte) + "A", cp);
            ExpectRoundTrip("A" + Byte(byte), cp);
            all += Byte(byte);
        }
        // The joined string puts each byte next to its successor, so lead bytes such as 0x81 and
        // 0x82 meet as a possible pair.
        ExpectRoundTrip(all, cp);
    }
}

TEST(RoundTrip, EveryTwoByteSequenceInDoubleByteCodePagesAndUtf8) {
    for (CodePage cp : {932u, 936u, 949u, 950u, 65001u}) {
        // Starts at 0x80 because lower bytes are whole characters by themselves. That leaves 128 *
        // 256 = 32768 sequences for each code page.
        for (unsigned first = 0x80; first < 256; ++first) {
            for (unsigned second = 0; second < 256; ++second) {
                const std::string bytes = Bytes(first, second);
                const std::string back = Utf16ToAnsi(AnsiToUtf16(bytes, cp), cp);
                // Reports only mismatches and carries on, so one run lists every sequence that
                // fails.
                if (back != bytes) ADD_FAILURE() << Hex(bytes) << "cp " << cp << " gives " << Hex(back);
            }
        }
    }
}

TEST(RoundTrip, BrokenSequences) {
    // The encoded surrogate pair shows why invalid UTF-8 must be escaped byte by byte. Decoded to
    // 0xD800 0xDC00 it would form a valid pair, U+10000, and come back as F0 90 80 80 instead of
    // the six original bytes. F4 90 80 80 would be U+110000, one past the last Unicode code point.
    const struct {
        std::string bytes;
        CodePage cp;
    } cases[] = {
        {"abc\x82", 932},
        {"\x82 \x82\xA0", 932},
        {"\x81\x7F", 932},
        {"\x85\x40\x86", 932},
        {"\xED\x40\xEE\xFC", 932},
        {"\xFA\x40\x82", 932},
        {"\x80\xA0\xFD\xFE\xFF", 932},
        {"\x81\x30\xFF", 936},
        {"\xC8\x20", 949},
        {"\xA1\x7F\xA1", 950},
        {"\xE3\x81", 65001},
        {"\xE3\x81\xE3\x81\x82", 65001},
        {"\xED\xA0\x80\xED\xB0\x80", 65001},  // an encoded surrogate pair
        {"\xC0\x80\xF8\x88\x80\x80\x80", 65001},
        {"\xF4\x90\x80\x80", 65001},
    };
    for (const auto& c : cases) ExpectRoundTrip(c.bytes, c.cp);
}

TEST(RoundTrip, RandomBytesInEveryCodePage) {
    // The fixed seed makes a failure repeatable. One generator serves all code pages in turn, so
    // changing their order or the number of rounds changes the input of those that follow.
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> byte(0, 255);
    for (CodePage cp : kAllCodePages) {
        for (int i = 0; i < 3000; ++i) {
            std::string bytes;
            // The length is drawn once, when the loop starts, and may be 0, so empty strings are
            // covered too.
            for (int n = length(random); n > 0; --n) bytes += static_cast<char>(byte(random));
            const std::string back = Utf16ToAnsi(AnsiToUtf16(bytes, cp), cp);
            if (back != bytes) ADD_FAILURE() << Hex(bytes) << "cp " << cp << " gives " << Hex(back);
        }
    }
}

// --- what the bytes mean ---------------------------------------------------------------------

TEST(AnsiToUtf16, Windows1252IncludingItsUnassignedBytes) {
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in 1252. They become the control code of
    // the same number, not an escape: 0x81 gives U+0081 rather than 0xDC81, and both directions
    // must agree on that.
    const struct {
        unsigned byte;
        char16_t expected;
    } cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
        {0x92, 0x2019}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToUtf16(Byte(c.byte), 1252), std::u16string(1, c.expected)) << c.byte;
        EXPECT_EQ(Utf16ToAnsi(std::u16string(1, c.expected), 1252), Byte(c.byte)) << c.byte;
    }
}

// The own 1252 table agrees with the system's converter (iconv; MultiByteToWideChar on
// Windows) wherever that one has a character.
TEST(AnsiToUtf16, Windows1252AgreesWithTheSystemConverterOnAssignedBytes) {
    codepage_detail::CodePageConverter converter("UTF-16LE", "CP1252");
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        char out[4] = {};
        std::size_t written = 0;
        // Skips a byte the system converter refuses or does not turn into exactly one UTF-16 unit,
        // since there is then nothing to compare with.
        if (!converter.Convert(&in, 1, out, sizeof out, written) || written != 2) continue;
        // Joins the little-endian pair: byte 0x80 yields AC 20, and 0xAC | 0x20 << 8 is 0x20AC.
        // Without the casts to unsigned char, a byte from 0x80 up could be sign-extended and spoil
        // the upper half.
        const char16_t expected =
            static_cast<char16_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
        EXPECT_EQ(AnsiToUtf16(Byte(byte), 1252), std::u16string(1, expected)) << byte;
    }
}

TEST(AnsiToUtf16, DecodesEachCodePage) {
    const struct {
        std::string ansi;
        CodePage cp;
        std::u16string expected;
    } cases[] = {
        {"\x93\xFA\x96\x7B\x8C\xEA", 932, u"\u65E5\u672C\u8A9E"},
        {"C:\\\x95\x5C\\x", 932, u"C:\\\u8868\\x"},  // 0x5C stays a backslash
        {"\xB1\xDF", 932, u"\uFF71\uFF9F"},
        {"\x82\xA0", 932, u"\u3042"},
        {"\xC4\xE3\xBA\xC3", 936, u"\u4F60\u597D"},
        {"\xC7\xD1\xB1\xDB", 949, u"\uD55C\uAE00"},
        {"\xA4\xA4\xA4\xE5", 950, u"\u4E2D\u6587"},
        {"\xCF\xF0\xE8\xE2\xE5\xF2", 1251, u"\u041F\u0440\u0438\u0432\u0435\u0442"},
        {"\xE1\xE5\xE9", 1253, u"\u03B1\u03B5\u03B9"},
        {"\xA1\xB9", 874, u"\u0E01\u0E19"},
        {"\xC3\xA9\xE2\x82\xAC", 65001, u"\u00E9\u20AC"},
        {"\xF0\x9F\x98\x80", 65001, u"\U0001F600"},
    };
    // Each row is checked in both directions, so only sequences that are the code page's own
    // encoding of their text fit this table. Others, such as 87 90 in 932, belong in the next one.
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToUtf16(c.ansi, c.cp), c.expected) << Hex(c.ansi) << "cp " << c.cp;
        EXPECT_EQ(Utf16ToAnsi(c.expected, c.cp), c.ansi) << Hex(c.ansi) << "cp " << c.cp;
    }
}

TEST(AnsiToUtf16, UndefinedBytesBecomeLoneLowSurrogates) {
    // Whether the second byte is escaped depends on whether it could be a trail byte. 85 40 has
    // the form of a pair but no character, so both bytes are escaped, to 0xDC85 0xDC40. In A4 30
    // the 0x30 cannot be a trail byte in 950, so only A4 is escaped and "0" stays plain. A pair
    // that does have a character is still escaped when encoding would choose other bytes: 87 90
    // read as U+2252 would come back as 81 E0.
    const struct {
        std::string ansi;
        CodePage cp;
        std::u16string expected;
    } cases[] = {
        {"a\x82", 932, u"a\xDC82"},                        // lead byte at the end
        {"\x82 ", 932, u"\xDC82 "},                        // lead byte with an invalid trail
        {"\x85\x40!", 932, u"\xDC85\xDC40!"},              // undefined pair
        {"\x87\x90\x82\xA0", 932, u"\xDC87\xDC90\u3042"},  // ≒ whose own bytes are 81 E0
        {"\xED\x40", 932, u"\xDCED\xDC40"},                // 纊 whose own bytes are FA 5C
        {"\x81\xE0", 932, u"\u2252"},
        {"\xA4\x30", 950, u"\xDCA4\x30"},
        {"\xB0\x5B", 949, u"\xDCB0["},
        {"\xE3\x81", 65001, u"\xDCE3\xDC81"},
        {"\xED\xA0\x80", 65001, u"\xDCED\xDCA0\xDC80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToUtf16(c.ansi, c.cp), c.expected) << Hex(c.ansi) << "cp " << c.cp;
    }
}

TEST(Utf16ToAnsi, CharactersTheCodePageLacksBecomeQuestionMarks) {
    // The escapes are undone here: 0xDC41 gives byte 0x41 and 0xDCFF gives 0xFF, whereas 0xDE41
    // lies beyond 0xDCFF and becomes "?". A surrogate pair counts as one character, so U+1F600
    // gives a single "?" where the code page lacks it.
    const struct {
        std::u16string text;
        CodePage cp;
        std::string expected;
    } cases[] = {
        {u"a\u4E00b", 1252, "a?b"},
        {u"\U0001F600", 1252, "?"},
        {u"\U0001F600", 932, "?"},
        {u"\u0416", 1252, "?"},
        {u"\u00E9", 932, "?"},
        {u"\u20AC", 1251, "\x88"},
        {u"\xD800x", 65001, "?x"},  // lone high surrogate
        {u"\xDE41", 1252, "?"},     // low surrogate that stands for no byte
        {u"\xDBFF", 65001, "?"},
        {u"\xDC41", 932, "\x41"},  // escaped second byte of an undefined pair
        {u"\xDCFF\xDC80", 1252, "\xFF\x80"},
        {u"\U0001F600", 65001, "\xF0\x9F\x98\x80"},
        {u"", 932, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(Utf16ToAnsi(c.text, c.cp)), Hex(c.expected)) << "cp " << c.cp;
    }
}

// --- UTF-8 ------------------------------------------------------------------------------------

TEST(Utf16ToUtf8, EncodesPairsAndReplacesLoneSurrogates) {
    EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\u3042\U0001F600"), "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
    // Byte escapes have no special meaning in this function. 0xDC80 is replaced by U+FFFD (EF BF
    // BD) like other lone surrogates, so the original byte cannot be recovered from the result.
    EXPECT_EQ(Utf16ToUtf8(u"\xDC80x"), "\xEF\xBF\xBDx");
    // A low surrogate before a high one is no pair, so each is replaced separately.
    EXPECT_EQ(Utf16ToUtf8(u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(u""), "");
}

TEST(Utf8ToUtf16, DecodesAndReplacesInvalidBytes) {
    EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"), u"a\u00E9\u3042\U0001F600");
    EXPECT_EQ(Utf8ToUtf16("\xFFx"), u"\uFFFDx");
    // Every invalid byte gets its own U+FFFD, so two bytes give two and the three bytes of an
    // encoded surrogate give three. AnsiToUtf16 with 65001 would keep such bytes as escapes
    // instead.
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xE3\x81"), u"\uFFFD\uFFFD");
}

// This conversion favours showing the text over getting the bytes back. 87 90 appears as its
// character, although AnsiToUtf16 escapes it; chaining AnsiToUtf16 and Utf16ToUtf8 would therefore
// give two U+FFFD here and fail the test.
TEST(AnsiToUtf8, ShowsTextOfEachCodePageAndReplacesUndefinedBytes) {
    const struct {
        std::string ansi;
        CodePage cp;
        std::string expected;
    } cases[] = {
        {"\x93\xFA\x96\x7B\x8C\xEA", 932, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
        {"\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5B\x83\x8B", 932,
         "\xE3\x82\xA4\xE3\x83\xB3\xE3\x82\xB9\xE3\x83\x88\xE3\x83\xBC\xE3\x83\xAB"},
        {"a\x82", 932, "a\xEF\xBF\xBD"},
        {"\x87\x90\xED\x40", 932, "\xE2\x89\x92\xE7\xBA\x8A"},  // shown, though not exact
        {"\x85\x40", 932, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"caf\xE9 \x80", 1252, "caf\xC3\xA9 \xE2\x82\xAC"},
        {"\x81", 1252, "\xC2\x81"},
        {"\xC3\xA9\xFF", 65001, "\xC3\xA9\xEF\xBF\xBD"},
        {"plain", 932, "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(AnsiToUtf8(c.ansi, c.cp)), Hex(c.expected)) << Hex(c.ansi) << "cp " << c.cp;
    }
}

// --- upper-casing ----------------------------------------------------------------------------

unsigned Expected1252Upper(unsigned byte) {
    if (byte >= 'a' && byte <= 'z') return byte - 0x20;
    // Accented letters keep the ASCII distance of 0x20, so 0xE9 becomes 0xC9. 0xF7 is left out
    // because it is the division sign, and 0xF7 - 0x20 would turn it into the multiplication sign
    // 0xD7. The range ends at 0xFE since 0xFF - 0x20 is 0xDF, which is not the capital of 0xFF.
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return byte - 0x20;
    // These letters have capitals that do not lie 0x20 below them. Bytes without a capital in
    // 1252, such as 0xDF and 0xB5, fall through to the default and stay as they are.
    switch (byte) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return byte;
    }
}

TEST(AnsiUpper, Windows1252FoldsItsAccentedLetters) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(Hex(AnsiUpper(Byte(byte), 1252)), Hex(Byte(Expected1252Upper(byte)))) << byte;
    }
}

TEST(AnsiUpper, FoldsPerCodePageAndKeepsTheLength) {
    // A letter changes only where its capital is also a single byte of the code page. Several
    // letters may share one capital: in 1253 both F3 and F2 become D3, so folding cannot be
    // reversed. In 932 the 0x61 after 0x82 looks like "a" but is half of a character, and changing
    // it would give a different one. In 65001 only ASCII letters are folded, so C3 A9 stays.
    const struct {
        std::string text;
        CodePage cp;
        std::string expected;
    } cases[] = {
        {"Insert disk 2", 1252, "INSERT DISK 2"},
        {"\xE9t\xE9 \xDF\xB5", 1252, "\xC9T\xC9 \xDF\xB5"},
        {"\xEF\xF0\xE8\xE2\xE5\xF2 \xB8", 1251, "\xCF\xD0\xC8\xC2\xC5\xD2 \xA8"},
        {"\xDC\xE1\xF3\xF2", 1253, "\xA2\xC1\xD3\xD3"},  // ά α ς τ
        {"\xB9\xBF\xE6", 1250, "\xA5\xAF\xC6"},          // ą ż ć
        {"i\xFD\xFE", 1254, "II\xDE"},                   // i ı ş -> I I Ş (0xDE)
        {"\x82\x61", 932, "\x82\x61"},                   // second byte never touched
        {"abc\x82\x61xyz", 932, "ABC\x82\x61XYZ"},
        {"\x95\x5C\x83\x61", 932, "\x95\x5C\x83\x61"},
        {"a\x82", 932, "A\x82"},
        {"\xB1q", 932, "\xB1Q"},
        {"\xA4\x61z", 950, "\xA4\x61Z"},
        {"\xC3\xA9t\xC3\xA9", 65001, "\xC3\xA9T\xC3\xA9"},
        {"", 1252, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(AnsiUpper(c.text, c.cp)), Hex(c.expected)) << Hex(c.text) << "cp " << c.cp;
    }
}

TEST(AnsiUpper, NeverChangesTheLengthOrTheSecondByte) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (CodePage cp : kAllCodePages) {
        for (int i = 0; i < 500; ++i) {
            std::string text;
            for (int n = 0; n < 16; ++n) text += static_cast<char>(byte(random));
            const std::string upper = AnsiUpper(text, cp);
            // ASSERT ends the test on a length change, because the comparisons below use positions
            // in one string to cut both.
            ASSERT_EQ(upper.size(), text.size());
            // Steps by the characters of the original text and compares what follows each first
            // byte. For a one-byte character both pieces are empty; pos + 1 never passes the end,
            // so substr does not throw.
            for (std::size_t pos = 0; pos < text.size(); pos += CharLengthAt(text, pos, cp)) {
                EXPECT_EQ(upper.substr(pos + 1, CharLengthAt(text, pos, cp) - 1),
                          text.substr(pos + 1, CharLengthAt(text, pos, cp) - 1));
            }
        }
    }
}

}  // namespace
}  // namespace autorun
