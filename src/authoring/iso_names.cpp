/*
 * Turns file system names into the identifiers of the two trees that restrict them. For ISO 9660
 * the entries of a folder are handled together: each name is mapped, cut to length and then
 * compared with those already given out in that folder. For Joliet a name stands alone and is
 * either stored whole or refused; the check returns the reason as text, and the conversion throws
 * it as an Error.
 */
#include "authoring/iso_names.h"

#include <set>

#include "platform/error.h"
#include "platform/text/codepage.h"

namespace autorun {

namespace {

constexpr std::size_t kFolderMax = 31;
constexpr std::size_t kFileMax = 30;  // name, ".", extension; ";1" comes on top
constexpr std::size_t kExtensionMax = 8;

// Works byte by byte, so a character that takes two bytes in UTF-8, such as "é", becomes "__".
std::string DCharacters(std::string_view text) {
    std::string mapped;
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') mapped += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') mapped += c;
        else mapped += '_';
    }
    return mapped;
}

struct IsoName {
    std::string stem;
    std::string extension;  // files only
    bool folder = false;
    // The dot counts towards the 30 but ";1" does not: the extension "TXT" leaves 30 - 1 - 3 = 26
    // for the stem.
    std::size_t StemMax() const { return folder ? kFolderMax : kFileMax - 1 - extension.size(); }
    std::string Identifier() const { return folder ? stem : stem + "." + extension + ";1"; }
};

IsoName Mapped(const IsoNameSource& entry) {
    IsoName name;
    name.folder = entry.folder;
    const std::size_t dot = entry.folder ? std::string::npos : entry.name.rfind('.');
    name.stem = DCharacters(entry.name.substr(0, dot));
    // The extension is cut before the stem, because StemMax depends on its length.
    // "archive.tar.gz" gives ARCHIVE_TAR and GZ.
    if (dot != std::string::npos) name.extension = DCharacters(entry.name.substr(dot + 1)).substr(0, kExtensionMax);
    if (name.stem.empty() && name.extension.empty()) name.stem = "_";
    name.stem = name.stem.substr(0, name.StemMax());
    return name;
}

// The stem with `number` in place of its end, within the length the name allows.
std::string Numbered(const IsoName& name, unsigned number) {
    const std::string digits = std::to_string(number);
    return name.stem.substr(0, name.StemMax() - digits.size()) + digits;
}

}  // namespace

std::vector<std::string> IsoIdentifiers(const std::vector<IsoNameSource>& entries) {
    std::set<std::string> taken;
    std::vector<std::string> identifiers;
    for (const IsoNameSource& entry : entries) {
        // The first entry keeps its mapped name; one that would repeat a name taken before it
        // gets a number instead.
        const IsoName name = Mapped(entry);
        std::string identifier = name.Identifier();
        for (unsigned number = 1; taken.count(identifier) > 0; ++number) {
            // Starts from the mapped name each time, so numbers do not pile up: "a b.txt",
            // "a_b.txt" and "a+b.txt" give A_B.TXT;1, A_B1.TXT;1 and A_B2.TXT;1.
            IsoName numbered = name;
            numbered.stem = Numbered(name, number);
            identifier = numbered.Identifier();
        }
        taken.insert(identifier);
        identifiers.push_back(identifier);
    }
    return identifiers;
}

std::string JolietNameProblem(std::string_view name) {
    const std::u16string wide = Utf8ToUtf16(name);
    if (Utf16ToUtf8(wide) != name) return "is not UTF-8 text";
    for (const char16_t c : wide) {
        if (c >= 0xD800 && c <= 0xDFFF) return "holds a character beyond the 65,536 that Joliet can hold (UCS-2)";
        if (c < 0x20) return "holds a control character, which Joliet forbids";
        if (std::u16string_view(u"*/:;?\\").find(c) != std::u16string_view::npos) {
            return std::string("holds \"") + static_cast<char>(c) + "\", which Joliet forbids (* / : ; ? \\)";
        }
    }
    // Surrogates were refused above, so each unit counted here is one character; 64 pass, 65 do
    // not.
    if (wide.size() > kJolietNameMax) {
        return "is " + std::to_string(wide.size()) + " characters long; Joliet holds at most " +
               std::to_string(kJolietNameMax);
    }
    return "";
}

std::string JolietIdentifier(std::string_view name, const std::string& path) {
    const std::string problem = JolietNameProblem(name);
    if (!problem.empty()) throw Error("the name of " + path + " " + problem + "; rename it");
    std::string bytes;
    for (const char16_t c : Utf8ToUtf16(name)) {
        // High byte first: "A" becomes 00 41, so an identifier takes two bytes per character, 128
        // at most.
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}

}  // namespace autorun
