#pragma once
// A program's version resource (VS_VERSIONINFO) as a tree of nodes, and back. Each node is a
// length, the length of its value, its kind (text or binary), a UTF-16 key, its value and its
// children, each part 4-byte aligned. The root ("VS_VERSION_INFO") holds the fixed file
// information (VS_FIXEDFILEINFO: the file's and the product's version as numbers); its child
// "StringFileInfo" holds one table per language ("040904B0") of texts such as ProductName.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace autorun {

struct VersionNode {
    std::u16string key;
    bool text = false;
    std::string value;  // as stored: a text's UTF-16LE with its terminating zero
    std::vector<VersionNode> children;
};

// Throws Error saying what it does not understand: a node longer than its parent, a key without
// its end, a root other than VS_VERSION_INFO with the 52 bytes of fixed file information.
VersionNode ReadVersionInfo(std::string_view bytes);

// Throws Error when the tree no longer fits the 16-bit lengths of its nodes (64 KB).
std::string WriteVersionInfo(const VersionNode& root);

// A version resource of its own for a program that has none: the fixed information alone
// (an application for Windows NT, version 0.0.0.0) and one empty table for US English, Unicode.
VersionNode EmptyVersionInfo();

using VersionNumbers = std::array<std::uint16_t, 4>;

// The product's version in the fixed information.
void SetProductVersionNumbers(VersionNode& root, const VersionNumbers& version);

// The texts of every language's table; a text not there yet is added at its end.
void SetVersionText(VersionNode& root, std::u16string_view key, std::u16string_view value);
void RemoveVersionText(VersionNode& root, std::u16string_view key);

// The text of the first table that has it.
std::optional<std::u16string> VersionText(const VersionNode& root, std::u16string_view key);

}  // namespace autorun
