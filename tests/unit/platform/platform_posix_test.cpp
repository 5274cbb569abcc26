// The POSIX side of the platform operations: the desktop's opener stands for "explorer", and
// the root directory is the empty text (so that "$PWD\\x" reads "/x").
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace autorun
