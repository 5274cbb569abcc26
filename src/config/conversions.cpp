/*
 * Converts configuration text to integers and booleans with small strict scanners that keep no
 * state between calls. The scanners answer an empty optional for text they refuse, and StrToInt
 * and StrToBool turn that into an Error quoting the caller's text. An integer goes through
 * ParseInt, which picks the hexadecimal or the decimal scanner. A boolean is tried as a number
 * before the two words.
 */
#include "config/conversions.h"

#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/text/text_ops.h"

namespace autorun {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> ParseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Tested after every digit, so the 64-bit value cannot overflow however long the text is.
        // Leading zeros do no harm: "000000001F" gives 31, while "100000000" is refused at its
        // ninth digit.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::uint64_t> ParseDecimal(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Lets through one more than the largest positive 32-bit value, because the sign is not
        // known here: ParseInt accepts 2147483648 only after a minus.
        if (value > 0x80000000u) return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::optional<std::uint32_t> hex;
    if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
        hex = ParseHex(text.substr(1));
        // A prefix settles the base: "$" or "0x" without valid digits is refused, not tried again
        // as decimal.
        if (!hex) return std::nullopt;
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = ParseHex(text.substr(2));
        if (!hex) return std::nullopt;
    }
    if (hex) {
        const std::uint32_t magnitude = negative ? 0u - *hex : *hex;  // 32-bit wrap-around, as the platform does
        return static_cast<std::int32_t>(magnitude);
    }
    const auto decimal = ParseDecimal(text);
    if (!decimal || (!negative && *decimal > 0x7FFFFFFFu)) return std::nullopt;
    // Negated in 64 bits, since 2147483648 has no positive 32-bit form; "-2147483648" thus
    // converts.
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*decimal)
                                              : static_cast<std::int64_t>(*decimal));
}

// Whether the text is a decimal number, and if so whether it is zero.
std::optional<bool> ParseNumberIsZero(std::string_view text, char decimalSeparator) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool anyDigit = false;
    // Judged from the digits alone, without computing the number: "0.00" is zero, "0.01" is not,
    // and "1e-999" stays nonzero where a floating-point value would underflow to zero.
    bool zero = true;
    const auto digits = [&] {
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            anyDigit = true;
            zero = zero && text[i] == '0';
        }
    };
    digits();
    if (i < text.size() && text[i] == decimalSeparator) {
        ++i;
        digits();
    }
    // One digit on either side of the separator is enough: "5." and ".5" pass, "." does not.
    if (!anyDigit) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == exponentStart) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return zero;
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
    const auto value = ParseInt(text);
    if (!value) throw Error("'" + std::string(text) + "' is not a valid integer value");
    return *value;
}

bool StrToBool(std::string_view text, CodePage cp, char decimalSeparator) {
    if (const auto zero = ParseNumberIsZero(text, decimalSeparator)) return !*zero;
    // The words are compared untrimmed, so " true" is refused although " 1 " is accepted.
    const std::string upper = AnsiUpper(text, cp);
    if (upper == "TRUE") return true;
    if (upper == "FALSE") return false;
    throw Error("'" + std::string(text) + "' is not a valid boolean value");
}

}  // namespace autorun
