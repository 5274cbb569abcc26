/*
 * Turns the desktop's published settings into one scale factor. GDK_SCALE is parsed first; if it
 * is unset or invalid, the resource text is fetched and searched line by line for the best match
 * to Xft.dpi. Whichever value is found passes through the rounding of display_scale, and with
 * neither the factor is kUnscaled.
 */
#include "view/desktop_scale.h"

#include <charconv>

#include "view/display_scale.h"

namespace autorun {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A positive decimal number ("192", "144.5") making up the whole text. Read by hand: strtod
// follows the locale's decimal comma.
std::optional<double> PositiveNumber(std::string_view text) {
    // The length limit also keeps the value finite, as 32 digits are far below a double's range.
    if (text.empty() || text.size() > 32) return std::nullopt;
    double value = 0;
    double unit = 1;
    bool point = false;
    bool digits = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                unit /= 10;
                // For "144.5" the whole part gives 144, then unit drops to 0.1 and the 5 adds 0.5.
                value += (c - '0') * unit;
            } else {
                value = value * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // Without the digits test a lone "." would pass the loop; the second test rejects zero.
    if (!digits || !(value > 0)) return std::nullopt;
    return value;
}

// How closely a resource name reaches Xft.dpi: 2 for the name itself, 1 through a wildcard,
// 0 not at all.
int XftDpiMatch(std::string_view name) {
    if (name == "Xft.dpi") return 2;
    if (name == "*dpi" || name == "*.dpi" || name == "Xft*dpi" || name == "*Xft.dpi" || name == "*Xft*dpi") return 1;
    return 0;
}

}  // namespace

std::optional<int> GdkScaleValue(std::string_view text) {
    text = Trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "2.5" reads as 2 with end short of
    // the text's end and is refused. A number too large for int comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

std::optional<double> XftDpiFromResources(std::string_view resources) {
    std::optional<double> best;
    int bestMatch = 0;
    while (!resources.empty()) {
        const std::size_t newline = resources.find('\n');
        const std::string_view line = resources.substr(0, newline);
        resources = newline == std::string_view::npos ? std::string_view{} : resources.substr(newline + 1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const int match = XftDpiMatch(Trimmed(line.substr(0, colon)));
        // An equal match goes on, so a later line of the same rank replaces an earlier one.
        if (match == 0 || match < bestMatch) continue;
        std::string_view value = Trimmed(line.substr(colon + 1));
        // A carriage return is not among the blanks, so it is taken off here, and then any blanks
        // that stood before it.
        if (!value.empty() && value.back() == '\r') value = Trimmed(value.substr(0, value.size() - 1));
        if (const std::optional<double> dpi = PositiveNumber(value)) {
            best = dpi;
            // Raised only together with a valid number: an unreadable "Xft.dpi" line does not shut
            // out a wildcard line.
            bestMatch = match;
        }
    }
    return best;
}

double DesktopScaleFactor(std::optional<std::string_view> gdkScale, const std::function<std::string()>& readResources) {
    if (gdkScale) {
        if (const std::optional<int> scale = GdkScaleValue(*gdkScale)) return RoundedScaleFactor(*scale);
    }
    if (const std::optional<double> dpi = XftDpiFromResources(readResources())) return ScaleFactorFromDpi(*dpi);
    return kUnscaled;
}

}  // namespace autorun
