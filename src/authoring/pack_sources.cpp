/*
 * Walks a folder tree and divides what it finds into files to pack and refusals with a reason.
 * Lister does the walk, resolving each symbolic link and testing its target against the boundary.
 * ListPackSources hands back both lists, while PackableFiles turns any refusal into one Error, so
 * that a pack is never made from part of a folder.
 */
#include "authoring/pack_sources.h"

#include <algorithm>
#include <filesystem>

#include "platform/error.h"

namespace autorun {

namespace fs = std::filesystem;

namespace {

// Compares path parts as text, so both paths must already be canonical. Against "/work/disc",
// "/work/disc/a" gives "a" and is inside; "/work/disc2/a" gives "../disc2/a" and is outside,
// though a plain prefix test would accept it. The folder itself gives "." and counts as inside.
bool IsInside(const fs::path& canonicalPath, const fs::path& canonicalFolder) {
    const fs::path relative = canonicalPath.lexically_relative(canonicalFolder);
    return !relative.empty() && *relative.begin() != "..";
}

const char* KindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::fifo: return "is a FIFO (named pipe)";
        case fs::file_type::block: return "is a block device";
        case fs::file_type::character: return "is a character device";
        case fs::file_type::socket: return "is a socket";
        default: return "is neither a file, a folder nor a symbolic link";
    }
}

// Meant for one List call: the result is moved out of sources_, and boundary_ is replaced by its
// canonical form.
class Lister {
public:
    Lister(const fs::path& folder, const fs::path& boundary) : folder_(folder), boundary_(boundary) {}

    PackSources List() {
        std::error_code ec;
        const fs::path root = fs::canonical(folder_, ec);
        if (ec || !fs::is_directory(root)) throw Error(folder_.string() + " is not a directory");
        boundary_ = fs::canonical(boundary_, ec);
        if (ec) throw Error("cannot read " + boundary_.string() + ": " + ec.message());
        // The folder given may itself be a link that leads outside. It is then refused as "." and
        // nothing below it is visited.
        if (!IsInside(root, boundary_) && root != boundary_) {
            Refuse(".", "leads to " + root.string() + ", outside " + boundary_.string());
            return std::move(sources_);
        }
        // Starts from folder_ as given, not from `root`, because Take works out names relative to
        // folder_. The iterator does not enter linked folders by default, so links cannot make it
        // go round in circles. A failed step ends the loop with `ec` set, and the check after it
        // throws.
        for (auto it = fs::recursive_directory_iterator(folder_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            Take(*it);
        }
        if (ec) throw Error("cannot read " + folder_.string() + ": " + ec.message());
        // Directory iteration has no defined order; sorting makes the result repeatable.
        std::sort(sources_.files.begin(), sources_.files.end(),
                  [](const PackSource& a, const PackSource& b) { return a.name < b.name; });
        std::sort(sources_.refused.begin(), sources_.refused.end(),
                  [](const PackRefusal& a, const PackRefusal& b) { return a.name < b.name; });
        return std::move(sources_);
    }

private:
    void Take(const fs::directory_entry& entry) {
        const std::string name = entry.path().lexically_relative(folder_).generic_string();
        // symlink_status describes the link itself; status would follow it, and TakeLink would
        // never run.
        const fs::file_type type = entry.symlink_status().type();
        // Folders get no entry of their own, so an empty one leaves no trace in the result.
        if (type == fs::file_type::directory) return;
        if (type == fs::file_type::regular) {
            sources_.files.push_back({entry.path().string(), name, entry.file_size()});
        } else if (type == fs::file_type::symlink) {
            TakeLink(entry.path(), name);
        } else {
            Refuse(name, KindOf(type));
        }
    }

    void TakeLink(const fs::path& link, const std::string& name) {
        std::error_code ec;
        // Resolves the whole chain of links, so the boundary test sees the final target. It fails
        // when the target is missing or the links form a loop.
        const fs::path target = fs::canonical(link, ec);
        if (ec) {
            Refuse(name, "is a symbolic link that leads to nothing");
            return;
        }
        if (!IsInside(target, boundary_)) {
            Refuse(name, "is a symbolic link to " + target.string() + ", outside " + boundary_.string());
            return;
        }
        const fs::file_status status = fs::status(target, ec);
        if (fs::is_directory(status)) {
            Refuse(name, "is a symbolic link to a folder (" + target.string() + "); only links to files are followed");
        } else if (fs::is_regular_file(status)) {
            // Reads from the target but keeps the link's own name, so the archive holds an
            // ordinary file where the link stood.
            sources_.files.push_back({target.string(), name, fs::file_size(target, ec)});
        } else {
            Refuse(name, std::string("is a symbolic link to something that ") + KindOf(status.type()));
        }
    }

    void Refuse(const std::string& name, const std::string& reason) { sources_.refused.push_back({name, reason}); }

    fs::path folder_;
    fs::path boundary_;
    PackSources sources_;
};

}  // namespace

PackSources ListPackSources(const std::string& folder, const std::string& boundary) {
    return Lister(fs::u8path(folder), fs::u8path(boundary)).List();
}

// Lists at most five refusals in full and counts the rest: seven give five reasons and then "2
// more refused; ".
std::vector<PackSource> PackableFiles(const std::string& folder, const std::string& boundary) {
    PackSources sources = ListPackSources(folder, boundary);
    if (sources.refused.empty()) return std::move(sources.files);
    constexpr std::size_t kNamed = 5;
    std::string message;
    for (std::size_t i = 0; i < sources.refused.size() && i < kNamed; ++i) {
        const PackRefusal& refused = sources.refused[i];
        message +=
            (fs::u8path(folder) / fs::u8path(refused.name)).lexically_normal().string() + " " + refused.reason + "; ";
    }
    if (sources.refused.size() > kNamed) message += std::to_string(sources.refused.size() - kNamed) + " more refused; ";
    throw Error(message + "nothing was packed");
}

}  // namespace autorun
