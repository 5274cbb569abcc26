/*
 * Reads a folder and everything below it into a tree in memory, depth first. Each entry's facts
 * decide whether it is refused, descended into or simply kept, and an error or interruption
 * anywhere abandons the whole tree.
 */
#include "authoring/iso_source_tree.h"

#include <algorithm>
#include <filesystem>

#include "authoring/interruption.h"
#include "platform/error.h"

namespace autorun {

namespace fs = std::filesystem;

namespace {

void ReadChildren(IsoSourceNode& folder) {
    std::error_code ec;
    // A failed open or step sets `ec` and ends the loop, so the check after it tells a failure
    // from the real end.
    for (fs::directory_iterator it(fs::u8path(folder.path), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        ThrowIfInterrupted();
        IsoSourceNode child;
        child.name = it->path().filename().string();
        child.path = it->path().string();
        child.facts = ReadFileFacts(child.path);
        if (child.facts.kind == FileKind::Other) {
            throw Error(child.path + " is neither a file, a folder nor a symbolic link; an image cannot carry it");
        }
        if (child.facts.kind == FileKind::Folder) ReadChildren(child);
        folder.children.push_back(std::move(child));
    }
    if (ec) throw Error("cannot read " + folder.path + ": " + ec.message());
    // Directory iteration has no fixed order; sorting by bytes ("B" before "a") makes the result
    // repeatable.
    std::sort(folder.children.begin(), folder.children.end(),
              [](const IsoSourceNode& a, const IsoSourceNode& b) { return a.name < b.name; });
}

}  // namespace

IsoSourceNode ReadIsoSourceTree(const std::string& root) {
    IsoSourceNode tree;
    tree.path = root;
    tree.facts = ReadFileFacts(root);
    if (tree.facts.kind != FileKind::Folder) throw Error(root + " is not a folder");
    ReadChildren(tree);
    return tree;
}

}  // namespace autorun
