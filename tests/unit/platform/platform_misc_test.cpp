/*
 * Checks the small rules that error display, program start and file lookup rest on. An exception
 * becomes a text for the user through UserMessage, and ErrorBoxText finishes such a text for the
 * box. The other tests cover the shell command chosen from version and system root, and paths
 * written with backslashes, which are tried against real files in a temporary directory made the
 * current one.
 */
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/process/command_line.h"
#include "test_support.h"

namespace autorun {
namespace {

// The last character decides: "e" sorts above ".", so a stop is added, while ")" sorts below it
// and the text stays as it is. An empty text stays empty.
TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveTheDot) {
    EXPECT_EQ(ErrorBoxText("'' is not a valid integer value", 1252), "'' is not a valid integer value.");
    EXPECT_EQ(ErrorBoxText("Unhandled Archive Type", 1252), "Unhandled Archive Type.");
    EXPECT_EQ(ErrorBoxText("done.", 1252), "done.");
    EXPECT_EQ(ErrorBoxText("see (x)", 1252), "see (x)");
    EXPECT_EQ(ErrorBoxText("'yes'", 1252), "'yes'");  // an apostrophe sorts below "."
    EXPECT_EQ(ErrorBoxText("", 1252), "");
    EXPECT_EQ(ErrorBoxText("\x83\x41", 932), "\x83\x41.");  // a double-byte character sorts above
}

// A length_error counts as a failed allocation too, and its own text is dropped.
TEST(UserMessage, AFailedAllocationIsOutOfMemory) {
    EXPECT_EQ(UserMessage(std::bad_alloc()), "Out of memory");
    EXPECT_EQ(UserMessage(std::length_error("vector::reserve")), "Out of memory");
    EXPECT_EQ(UserMessage(Error("Range check error")), "Range check error");
    EXPECT_EQ(UserMessage(std::runtime_error("other")), "other");
}

// Version 4 gets the command interpreter, while 0, 5 and 6 get explorer.exe; an empty root still
// leaves the leading backslash.
TEST(ExplorerCommand, RuleByVersionAndSystemRoot) {
    EXPECT_EQ(ExplorerCommandFor(4, "C:\\WINNT"), "C:\\WINNT\\system32\\cmd.exe /min /c start");
    EXPECT_EQ(ExplorerCommandFor(5, "C:\\WINDOWS"), "C:\\WINDOWS\\explorer.exe");
    EXPECT_EQ(ExplorerCommandFor(6, "C:\\WINDOWS"), "C:\\WINDOWS\\explorer.exe");
    EXPECT_EQ(ExplorerCommandFor(6, ""), "\\explorer.exe");
    EXPECT_EQ(ExplorerCommandFor(0, ""), "\\explorer.exe");
}

TEST(Files, CurrentDirectoryAndFilePresence) {
    test::TempDir dir;
    test::WriteFile(dir / "disk2.id", "");
    test::WriteFile(dir / "sub/file", "x");
    test::ScopedCurrentDirectory inDir(dir.path());
    const std::string current = ReturnCurrentDirectory(1252);
    EXPECT_NE(current.back(), '/');
    EXPECT_NE(current.back(), '\\');
    EXPECT_TRUE(IsFilePresent(current + "\\disk2.id", 1252));  // "\" separates path parts
    EXPECT_TRUE(IsFilePresent("disk2.id", 1252));              // relative to the current directory
    EXPECT_TRUE(IsFilePresent("sub\\file", 1252));
    EXPECT_FALSE(IsFilePresent("sub", 1252));  // a directory is not a file
    EXPECT_FALSE(IsFilePresent("", 1252));
    EXPECT_FALSE(IsFilePresent("disk*.id", 1252));  // no wildcards
    EXPECT_FALSE(IsFilePresent(current + "\\missing.id", 1252));
}

}  // namespace
}  // namespace autorun
