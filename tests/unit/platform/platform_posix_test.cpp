// The POSIX side of the platform operations: the desktop's opener stands for "explorer", and
// the root directory is the empty text (so that "$PWD\\x" reads "/x").
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/files.h"
#include "platform/process/command_line.h"
#include "test_support.h"

namespace autorun {
namespace {

TEST(ExplorerCommand, IsTheDesktopOpener) { EXPECT_EQ(PlatformExplorerCommand(), "xdg-open"); }

TEST(Files, TheRootDirectoryIsTheEmptyText) {
    test::ScopedCurrentDirectory inRoot("/");
    EXPECT_EQ(ReturnCurrentDirectory(1252), "");
}

// The current directory is $PWD's name for it when $PWD names it (a link the launcher or a
// shell entered it through), else the physical path.
TEST(Files, TheCurrentDirectoryIsPwdWhenPwdNamesIt) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "real");
    std::filesystem::create_directory(dir / "other");
    std::filesystem::create_directory_symlink(dir / "real", dir / "link");
    const char* saved = std::getenv("PWD");
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    test::ScopedCurrentDirectory inReal(dir / "real");
    struct Case {
        std::optional<std::string> pwd;
        std::string read;
    };
    const Case cases[] = {
        {dir / "link", dir / "link"},    {dir / "link/", dir / "link"}, {dir / "other", dir / "real"},  // a stale $PWD
        {"link", dir / "real"},                                                                         // not absolute
        {dir / "missing", dir / "real"}, {std::nullopt, dir / "real"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pwd.value_or("(unset)"));
        if (c.pwd) setenv("PWD", c.pwd->c_str(), 1);
        else unsetenv("PWD");
        EXPECT_EQ(ReturnCurrentDirectory(1252), c.read);
    }
    if (previous) setenv("PWD", previous->c_str(), 1);
    else unsetenv("PWD");
}

}  // namespace
}  // namespace autorun
