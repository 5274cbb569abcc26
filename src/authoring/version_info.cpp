/*
 * Reads a version resource into a tree of nodes, edits its texts and numbers, and writes the tree
 * back. Every node has the same form: a 6-byte header, a key ending in zero, a value and children,
 * with padding to 4 bytes between them. One recursive function reads that form and another writes
 * it. The editing functions work on the root node, reaching the texts through the tables under
 * StringFileInfo, and lengths are worked out only when writing.
 */
#include "authoring/version_info.h"

#include <algorithm>

#include "authoring/little_endian.h"
#include "platform/error.h"

namespace autorun {

namespace {

constexpr std::size_t kNodeHeader = 6;
constexpr std::size_t kFixedInfoSize = 52;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::size_t kProductVersionAt = 16;  // in the fixed information: two 32-bit halves
constexpr std::size_t kMostNodeLength = 0xFFFF;
// Bounds the recursion on damaged input, with room beyond what the usual tree needs.
constexpr int kDeepestNode = 8;  // the root, StringFileInfo, a table and its texts are 4 deep
constexpr char16_t kRootKey[] = u"VS_VERSION_INFO";
constexpr char16_t kStringFileInfo[] = u"StringFileInfo";

// Rounds up to a multiple of 4: 10 becomes 12, and 12 stays.
std::size_t Aligned(std::size_t at) { return (at + 3) & ~std::size_t{3}; }

// The node at `at` (inside `bytes` up to `end`); `length` gets its length.
VersionNode ReadNode(std::string_view bytes, std::size_t at, std::size_t end, std::size_t& length, int depth = 0) {
    const auto fail = [] { throw Error("its version resource is damaged"); };
    // `at` never exceeds `end`, so the subtraction cannot wrap.
    if (end - at < kNodeHeader || depth > kDeepestNode) fail();
    length = ReadLittle(bytes, at, 2);
    const std::size_t valueLength = ReadLittle(bytes, at + 2, 2), kind = ReadLittle(bytes, at + 4, 2);
    // A length below the header's would let the loop over children stand still; one past `end`
    // would reach outside the parent.
    if (length < kNodeHeader || length > end - at || kind > 1) fail();
    const std::size_t nodeEnd = at + length;
    VersionNode node;
    node.text = kind == 1;
    std::size_t p = at + kNodeHeader;
    for (;; p += 2) {
        if (p + 2 > nodeEnd) fail();
        const auto c = static_cast<char16_t>(ReadLittle(bytes, p, 2));
        if (c == 0) break;
        node.key += c;
    }
    // The last node may end without its padding, so the rounded position is held to the node's
    // end.
    p = std::min(Aligned(p + 2), nodeEnd);
    // A text's value length counts 16-bit units, other values count bytes. A length that claims
    // too much is cut to what the node holds, not refused.
    const std::size_t valueBytes = std::min(node.text ? 2 * valueLength : valueLength, nodeEnd - p);
    node.value = std::string(bytes.substr(p, valueBytes));
    // Fewer than 6 bytes left cannot hold a child and are passed over as padding.
    for (p = Aligned(p + valueBytes); p + kNodeHeader <= nodeEnd; p = Aligned(p)) {
        std::size_t childLength = 0;
        node.children.push_back(ReadNode(bytes, p, nodeEnd, childLength, depth + 1));
        p += childLength;
    }
    return node;
}

// Builds the node from its own offset 0. Parents place children at multiples of 4, so padding
// worked out here still fits in the whole.
std::string WriteNode(const VersionNode& node) {
    std::string out(kNodeHeader, '\0');
    WriteLittle(out, 2, static_cast<std::uint32_t>(node.text ? node.value.size() / 2 : node.value.size()), 2);
    WriteLittle(out, 4, node.text ? 1 : 0, 2);
    for (char16_t c : node.key) AppendLittle(out, c, 2);
    AppendLittle(out, 0, 2);
    PadTo(out, 4);
    out += node.value;
    for (const VersionNode& child : node.children) {
        // Padding goes before a child, so it counts in the parent's length but not in that of the
        // child before it.
        PadTo(out, 4);
        out += WriteNode(child);
    }
    if (out.size() > kMostNodeLength) throw Error("its version resource would be longer than 64 KB");
    // Known only now, since it includes the children.
    WriteLittle(out, 0, static_cast<std::uint32_t>(out.size()), 2);
    return out;
}

std::string Utf16Value(std::u16string_view text) {
    std::string value;
    for (char16_t c : text) AppendLittle(value, c, 2);
    // The closing zero is part of the value and of its length: "1.2" takes 8 bytes, written as 4
    // units.
    AppendLittle(value, 0, 2);
    return value;
}

// Stops at the first zero or at the end of the value, so a text without a closing zero is read
// too; an odd last byte is ignored.
std::u16string TextOf(const std::string& value) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
        const auto c = static_cast<char16_t>(ReadLittle(value, i, 2));
        if (c == 0) break;
        text += c;
    }
    return text;
}

// The pointers stay good while texts inside a table change, but not if tables or the root's
// children are added or removed.
std::vector<VersionNode*> Tables(VersionNode& root) {
    std::vector<VersionNode*> tables;
    for (VersionNode& child : root.children) {
        if (child.key != kStringFileInfo) continue;
        for (VersionNode& table : child.children) tables.push_back(&table);
    }
    return tables;
}

}  // namespace

VersionNode ReadVersionInfo(std::string_view bytes) {
    std::size_t length = 0;
    VersionNode root = ReadNode(bytes, 0, bytes.size(), length);
    // The exact size check lets later code write into the fixed information at set offsets.
    if (root.key != kRootKey || root.value.size() != kFixedInfoSize ||
        ReadLittle(root.value, 0, 4) != kFixedInfoSignature) {
        throw Error("its version resource does not begin with VS_VERSION_INFO and its fixed file information");
    }
    return root;
}

std::string WriteVersionInfo(const VersionNode& root) { return WriteNode(root); }

VersionNode EmptyVersionInfo() {
    VersionNode root{kRootKey, false, std::string(kFixedInfoSize, '\0'), {}};
    WriteLittle(root.value, 0, kFixedInfoSignature, 4);
    WriteLittle(root.value, 4, 0x10000, 4);   // the structure's version 1.0
    WriteLittle(root.value, 28, 0x3F, 4);     // the flags' mask
    WriteLittle(root.value, 36, 0x40004, 4);  // VOS_NT_WINDOWS32
    WriteLittle(root.value, 40, 1, 4);        // VFT_APP
    // The key is the language 0x0409 and the code page 0x04B0 (1200, UTF-16) in hexadecimal; the
    // Translation value below names the same pair.
    VersionNode table{u"040904B0", true, "", {}};
    root.children.push_back(VersionNode{kStringFileInfo, true, "", {table}});
    VersionNode translation{u"Translation", false, "", {}};
    AppendLittle(translation.value, 0x409, 2);
    AppendLittle(translation.value, 1200, 2);
    root.children.push_back(VersionNode{u"VarFileInfo", true, "", {translation}});
    return root;
}

void SetProductVersionNumbers(VersionNode& root, const VersionNumbers& version) {
    WriteLittle(root.value, kProductVersionAt, std::uint32_t{version[0]} << 16 | version[1], 4);
    WriteLittle(root.value, kProductVersionAt + 4, std::uint32_t{version[2]} << 16 | version[3], 4);
}

// Sets the text in every table, whatever its language, adding it where it is absent. Without a
// table nothing changes.
void SetVersionText(VersionNode& root, std::u16string_view key, std::u16string_view value) {
    for (VersionNode* table : Tables(root)) {
        VersionNode* found = nullptr;
        for (VersionNode& text : table->children) {
            if (text.key == key) found = &text;
        }
        if (!found) found = &table->children.emplace_back(VersionNode{std::u16string(key), true, "", {}});
        // A node read from a file may be marked as binary, which would make WriteNode count its
        // length in bytes.
        found->text = true;
        found->value = Utf16Value(value);
    }
}

void RemoveVersionText(VersionNode& root, std::u16string_view key) {
    for (VersionNode* table : Tables(root)) {
        auto& texts = table->children;
        texts.erase(
            std::remove_if(texts.begin(), texts.end(), [&](const VersionNode& text) { return text.key == key; }),
            texts.end());
    }
}

std::optional<std::u16string> VersionText(const VersionNode& root, std::u16string_view key) {
    // The cast only lets Tables be shared with the editing functions; nothing is changed through
    // it.
    for (VersionNode* table : Tables(const_cast<VersionNode&>(root))) {
        for (const VersionNode& text : table->children) {
            if (text.key == key) return TextOf(text.value);
        }
    }
    return std::nullopt;
}

}  // namespace autorun
