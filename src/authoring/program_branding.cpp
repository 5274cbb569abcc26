/*
 * Rewrites the version texts and the icon among a Windows program's resources. BrandWindowsProgram
 * reads the resources into a list, changes that list in place and has a new program image built
 * from it. CheckProgramBranding is the check for the author's texts and is not called from here,
 * so a caller runs it first. ReadProgramDetails goes the other way and reads the shown texts back.
 */
#include "authoring/program_branding.h"

#include <algorithm>
#include <set>

#include "authoring/little_endian.h"
#include "authoring/program_resources.h"
#include "platform/error.h"
#include "platform/text/codepage.h"

namespace autorun {

namespace {

// Counted in UTF-16 units, so a character outside the basic plane counts as two.
constexpr std::size_t kLongestText = 256;
constexpr std::uint16_t kUsEnglish = 0x409, kFirstId = 1;
// An entry in an icon file and one in a group share their first 12 bytes. The file's then has a
// 4-byte offset (16 in all), the group's a 2-byte icon number (14).
constexpr std::size_t kIconHeader = 6, kIconEntry = 16, kGroupEntry = 14;

void CheckText(const std::optional<std::string>& text, const std::string& what) {
    if (!text) return;
    const std::string& named = what;
    if (text->empty()) throw Error(named + " is empty");
    const std::u16string wide = Utf8ToUtf16(*text);
    // Malformed UTF-8 does not survive the way to UTF-16 and back unchanged, so a difference
    // reveals it.
    if (Utf16ToUtf8(wide) != *text) throw Error(named + " is not UTF-8 text");
    if (wide.size() > kLongestText) {
        throw Error(named + " is longer than " + std::to_string(kLongestText) +
                    " characters, more than Explorer shows");
    }
    if (std::any_of(wide.begin(), wide.end(),
                    [](char16_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); })) {
        throw Error(named + " holds a control character (a line break, a tab, ...)");
    }
}

// "1.2.3" gives 1, 2, 3, 0. A single number, an empty part as in "1..2" or "1.", a fifth part, and
// 65536 all give nothing.
std::optional<VersionNumbers> ParseVersion(const std::string& text) {
    VersionNumbers numbers{};
    std::size_t count = 0, at = 0;
    for (;;) {
        const std::size_t end = std::min(text.find('.', at), text.size());
        const std::string part = text.substr(at, end - at);
        // The order matters: the count is tested before numbers is written to, and at most five
        // digits reach std::stoul, which therefore cannot overflow.
        if (count == numbers.size() || part.empty() || part.size() > 5 ||
            part.find_first_not_of("0123456789") != std::string::npos || std::stoul(part) > 0xFFFF) {
            return std::nullopt;
        }
        numbers[count++] = static_cast<std::uint16_t>(std::stoul(part));
        if (end == text.size()) break;
        at = end + 1;
    }
    if (count < 2) return std::nullopt;
    return numbers;
}

std::u16string Wide(const std::string& text) { return Utf8ToUtf16(text); }

void BrandVersionInfo(VersionNode& info, const ProgramBranding& branding) {
    // Read before anything is set, because the program's own name and version are replaced below.
    const auto ownName = VersionText(info, u"ProductName"), ownVersion = VersionText(info, u"ProductVersion");
    // A comment that is already there is kept, so branding a program twice does not put the first
    // product's name in place of the program's own.
    if (branding.product && ownName && !VersionText(info, u"Comments")) {
        SetVersionText(info, u"Comments", *ownName + (ownVersion ? u" " + *ownVersion : u""));
    }
    if (branding.product) SetVersionText(info, u"ProductName", Wide(*branding.product));
    if (branding.company) SetVersionText(info, u"CompanyName", Wide(*branding.company));
    if (branding.copyright) SetVersionText(info, u"LegalCopyright", Wide(*branding.copyright));
    if (branding.productVersion) {
        SetVersionText(info, u"ProductVersion", Wide(*branding.productVersion));
        SetProductVersionNumbers(info, ProductVersionNumbers(*branding.productVersion));
    } else {
        RemoveVersionText(info, u"ProductVersion");
        SetProductVersionNumbers(info, {0, 0, 0, 0});
    }
}

void BrandVersionResources(std::vector<Resource>& resources, const ProgramBranding& branding) {
    bool found = false;
    for (Resource& r : resources) {
        // No break after a match: a program may hold a version resource for several languages, and
        // each is rewritten.
        if (r.type.named || r.type.id != kResourceVersion) continue;
        VersionNode info = ReadVersionInfo(r.data);
        BrandVersionInfo(info, branding);
        r.data = WriteVersionInfo(info);
        found = true;
    }
    if (found) return;
    // Reached only when the program had no version resource; one in US English is added.
    VersionNode info = EmptyVersionInfo();
    BrandVersionInfo(info, branding);
    resources.push_back(
        Resource{{false, kResourceVersion, {}}, {false, kFirstId, {}}, kUsEnglish, 0, WriteVersionInfo(info)});
}

// A type can be a name or a number; id counts only when it is not named.
bool IsType(const Resource& r, std::uint16_t type) { return !r.type.named && r.type.id == type; }

// The icon numbers a group names.
std::set<std::uint16_t> GroupIcons(const std::string& group) {
    std::set<std::uint16_t> ids;
    if (group.size() < kIconHeader) return ids;
    const std::size_t count = ReadLittle(group, 4, 2);
    // Bounded by the data as well as by the count, so a group that claims more entries than it
    // holds is read only as far as whole entries go.
    for (std::size_t i = 0; i < count && kIconHeader + (i + 1) * kGroupEntry <= group.size(); ++i) {
        // The icon number is at byte 12 of its entry: for the second entry, 6 + 14 + 12 = 32.
        ids.insert(static_cast<std::uint16_t>(ReadLittle(group, kIconHeader + i * kGroupEntry + 12, 2)));
    }
    return ids;
}

// The first icon group holds the icon file's images, under numbers no other icon has.
void ReplaceIcon(std::vector<Resource>& resources, const std::string& icon) {
    const auto group = std::find_if(resources.begin(), resources.end(),
                                    [](const Resource& r) { return IsType(r, kResourceGroupIcon); });
    Resource groupResource{{false, kResourceGroupIcon, {}}, {false, kFirstId, {}}, kUsEnglish, 0, {}};
    const Resource* replaced = group != resources.end() ? &*group : nullptr;
    // Copied because replaced points into resources and is of no use once the erase below moves
    // the elements.
    if (replaced) groupResource = *replaced;
    // old holds the numbers of the group being replaced, kept those that other groups name. An
    // image in both stays, or the other groups would lose it.
    std::set<std::uint16_t> old = GroupIcons(groupResource.data), kept;
    for (const Resource& r : resources) {
        if (IsType(r, kResourceGroupIcon) && &r != replaced) {
            for (std::uint16_t id : GroupIcons(r.data)) kept.insert(id);
        }
    }
    resources.erase(std::remove_if(resources.begin(), resources.end(),
                                   [&](const Resource& r) {
                                       return IsType(r, kResourceIcon) && !r.name.named && old.count(r.name.id) &&
                                              !kept.count(r.name.id);
                                   }),
                    resources.end());
    // Collected after the erase, so the numbers just freed can be used again.
    std::set<std::uint16_t> taken;
    for (const Resource& r : resources) {
        if (IsType(r, kResourceIcon) && !r.name.named) taken.insert(r.name.id);
    }
    // The offsets and sizes read from icon are not checked here; this relies on the icon file
    // having been accepted beforehand.
    const std::size_t count = ReadLittle(icon, 4, 2);
    std::string data = icon.substr(0, kIconHeader);
    std::uint16_t next = kFirstId;
    for (std::size_t i = 0; i < count; ++i) {
        while (taken.count(next)) ++next;
        // next has 16 bits and wraps from 65535 to 0, so 0 means the numbers have run out. With 1,
        // 2 and 5 taken, three images get 3, 4 and 6.
        if (next == 0) throw Error("it has no icon number left for the icon's images");
        const std::size_t entry = kIconHeader + i * kIconEntry;
        data += icon.substr(entry, 12);
        // The number takes the place of the file offset that ended the entry.
        AppendLittle(data, next, 2);
        const std::string image = icon.substr(ReadLittle(icon, entry + 12, 4), ReadLittle(icon, entry + 8, 4));
        resources.push_back(Resource{{false, kResourceIcon, {}}, {false, next, {}}, groupResource.language, 0, image});
        taken.insert(next);
    }
    // Searched anew, as erasing and adding moved the elements. The order of the groups is
    // unchanged, so this finds the same one, and its name and language stay.
    const auto again = std::find_if(resources.begin(), resources.end(),
                                    [](const Resource& r) { return IsType(r, kResourceGroupIcon); });
    if (again != resources.end()) {
        again->data = data;
    } else {
        groupResource.data = data;
        resources.push_back(groupResource);
    }
}

}  // namespace

// Covers the texts and the version only; the icon is not looked at.
void CheckProgramBranding(const ProgramBranding& branding) {
    CheckText(branding.product, "the product name (--product)");
    CheckText(branding.company, "the company name (--company)");
    CheckText(branding.copyright, "the copyright (--copyright)");
    if (branding.productVersion && !ParseVersion(*branding.productVersion)) {
        throw Error("the product version (--product-version) '" + *branding.productVersion +
                    "' is not a version such as 1.2.3 (two to four numbers of 0 to 65535, joined by \".\")");
    }
}

VersionNumbers ProductVersionNumbers(const std::string& version) {
    const auto numbers = ParseVersion(version);
    if (!numbers) throw Error("'" + version + "' is not a version such as 1.2.3");
    return *numbers;
}

std::string BrandWindowsProgram(std::string_view program, const ProgramBranding& branding) {
    std::vector<Resource> resources = ReadProgramResources(program);
    // With an icon alone the version resource is left as it is.
    if (branding.Names()) BrandVersionResources(resources, branding);
    if (branding.icon) ReplaceIcon(resources, *branding.icon);
    return ReplaceProgramResources(program, resources);
}

std::optional<ProgramDetails> ReadProgramDetails(std::string_view program) {
    for (const Resource& r : ReadProgramResources(program)) {
        // The first version resource in the list decides; later ones are not read.
        if (!IsType(r, kResourceVersion)) continue;
        const VersionNode info = ReadVersionInfo(r.data);
        const auto text = [&](std::u16string_view key) { return Utf16ToUtf8(VersionText(info, key).value_or(u"")); };
        // The order has to match the fields of ProgramDetails, which are filled by position.
        return ProgramDetails{text(u"FileDescription"), text(u"ProductName"), text(u"CompanyName"),
                              text(u"ProductVersion"), text(u"LegalCopyright")};
    }
    return std::nullopt;
}

}  // namespace autorun
