// Key lines, value names and quoted strings of registry editor exports.
#include "platform/registry/registry_file_syntax.h"

#include <array>

namespace autorun::registry_export {
namespace {

// The spelling here is the one used in the registry's map keys, so it must stay upper case:
// sub-keys are looked up by an upper-cased path.
constexpr std::array<std::string_view, 5> kRoots = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS", "HKEY_CURRENT_CONFIG",
};

// Folds by hand so that the result does not depend on the C locale; bytes outside a to z pass
// unchanged.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}

// Root names are ASCII; anything else cannot name a root.
std::string AsciiOnly(std::u16string_view text) {
    std::string ascii;
    for (char16_t c : text) {
        // The empty result matches no known root, so ParseKeyLine rejects the line; without this
        // test the cast below could turn a wide character into an ASCII letter.
        if (c == 0 || c > 0x7F) return std::string();
        ascii += static_cast<char>(c);
    }
    return ascii;
}

}  // namespace

// Whatever case the caller used, the table's spelling is returned, so exports and lookups meet at
// the same map key.
std::string CanonicalRoot(std::string_view root) {
    for (std::string_view known : kRoots) {
        if (EqualsIgnoringAsciiCase(root, known)) return std::string(known);
    }
    return std::string();
}

std::optional<KeyLine> ParseKeyLine(std::u16string_view line, CodePage cp) {
    // The length test comes first because front() and back() need a non-empty view.
    if (line.size() < 2 || line.front() != u'[' || line.back() != u']') return std::nullopt;
    std::u16string_view path = line.substr(1, line.size() - 2);
    KeyLine key;
    // `[-HKEY_USERS\A\B]` gives deletes = true, the root HKEY_USERS and the names A and B.
    if (!path.empty() && path.front() == u'-') {
        key.deletes = true;
        path.remove_prefix(1);
    }
    const std::size_t rootEnd = path.find(u'\\');
    key.root = CanonicalRoot(AsciiOnly(path.substr(0, rootEnd)));
    if (key.root.empty()) return std::nullopt;
    // A line with the root alone is valid and leaves `names` empty.
    if (rootEnd == std::u16string_view::npos) return key;
    path.remove_prefix(rootEnd + 1);
    for (;;) {
        const std::size_t end = path.find(u'\\');
        const std::u16string_view name = path.substr(0, end);
        // A doubled or trailing backslash gives an empty name, which rejects the whole line rather
        // than just that piece.
        if (name.empty()) return std::nullopt;
        key.names.push_back(Utf16ToAnsi(name, cp));
        if (end == std::u16string_view::npos) return key;
        path.remove_prefix(end + 1);
    }
}

std::optional<std::u16string> ParseQuoted(std::u16string_view text, std::size_t& end) {
    std::u16string result;
    // Starts after the opening quote, which the caller must have checked; `end` is written only on
    // success.
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'"') {
            end = i + 1;
            return result;
        }
        // Only a backslash before another backslash or a quote is an escape: the text `"C:\\a\"b"`
        // gives `C:\a"b`. Skipping the escaped character here keeps an escaped quote from closing
        // the string.
        if (c == u'\\' && i + 1 < text.size() && (text[i + 1] == u'\\' || text[i + 1] == u'"')) {
            ++i;
            result += text[i];
        } else {
            result += c;  // other backslashes stand for themselves
        }
    }
    return std::nullopt;
}

std::optional<ValueHead> ParseValueHead(std::u16string_view line) {
    ValueHead head;
    std::size_t nameEnd = 0;
    // The default value has no written name, so head.name stays empty, the name under which Find
    // looks it up.
    if (!line.empty() && line.front() == u'@') {
        nameEnd = 1;
    } else if (!line.empty() && line.front() == u'"') {
        std::optional<std::u16string> name = ParseQuoted(line, nameEnd);
        if (!name) return std::nullopt;
        head.name = std::move(*name);
    } else {
        return std::nullopt;
    }
    const std::u16string_view rest = TrimBlanks(line.substr(nameEnd));
    if (rest.empty() || rest.front() != u'=') return std::nullopt;
    // A view into `line`, not a copy: the line's text must outlive the returned head.
    head.data = TrimBlanks(rest.substr(1));
    return head;
}

}  // namespace autorun::registry_export
