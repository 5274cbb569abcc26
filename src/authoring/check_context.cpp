#include "authoring/check_context.h"

#include <system_error>

#include "platform/text/codepage.h"

namespace autorun {

namespace {

// What `autorun-disc medium` writes beside the files of a project's disc/ folder.
const char* const kWrittenByMedium[] = {"install.jar",
                                        "autorun.sh",
                                        "bin/linux-x86_64/autorun-launcher",
                                        "bin/linux-aarch64/autorun-launcher",
                                        "bin/linux-x86_64/libautorun-atspi.so",
                                        "bin/linux-aarch64/libautorun-atspi.so"};

}  // namespace

MediumFiles::MediumFiles(std::filesystem::path root, bool project) : root_(std::move(root)), project_(project) {}

bool MediumFiles::Holds(const std::string& fileSystemPath) const {
    const std::filesystem::path path = std::filesystem::u8path(fileSystemPath).lexically_normal();
    if (project_) {
        const std::string relative = path.lexically_relative(root_).generic_string();
        for (const char* written : kWrittenByMedium) {
            if (relative == written) return true;
        }
        if (relative == "autorun.inf") return std::filesystem::is_regular_file(root_.parent_path() / "autorun.inf");
    }
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool MediumFiles::IsInside(const std::string& fileSystemPath) const {
    const std::string relative =
        std::filesystem::u8path(fileSystemPath).lexically_normal().lexically_relative(root_).generic_string();
    return !relative.empty() && relative != "." && relative.rfind("..", 0) != 0;
}

std::string EntryUnderCheck::Shown(const std::string& ansi) const { return AnsiToUtf8(ansi, cp()); }

void EntryUnderCheck::Settle() {
    for (const THashItem* added : state->config.addedItems) {
        // The item's value is its key's (the table holds each key's last value), found without
        // a lookup in the launcher's table, whose buckets a text of many keys makes long.
        if (!added->KeyText.empty()) settled.emplace(added->KeyText, Utf16ToAnsi(added->ValueText, cp()));
    }
    state.reset();
}

}  // namespace autorun
