#pragma once
// The folder tree an image is made of, as read from the file system: every folder's entries
// sorted by name, links kept as links.
#include <string>
#include <vector>

#include "authoring/file_facts.h"

namespace autorun {

struct IsoSourceNode {
    std::string name;  // the file system's name ("" for the root)
    std::string path;  // where it is read from
    FileFacts facts;
    std::vector<IsoSourceNode> children;  // a folder's entries, sorted by name
};

// Throws Error when a folder cannot be read or holds anything other than files, folders and
// symbolic links (a pipe, a device, a socket: an image cannot carry them).
IsoSourceNode ReadIsoSourceTree(const std::string& root);

}  // namespace autorun
