// The authoring tool's Windows parts on real files and processes under Wine: programs started
// without a shell with their words intact, new files and renames that never replace, and what
// the image writer learns of a file.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "authoring/external_tool.h"
#include "authoring/file_facts.h"
#include "authoring/new_file.h"
#include "platform/error.h"
#include "platform/wide_path_win.h"

namespace autorun {
namespace {

// The helper program has to lie in the folder of the test program. Adding 1 keeps the separator,
// and if there is none, npos + 1 wraps to 0 and the bare name is left.
std::string HelperPath(const char* name) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self);
    return Narrow(folder.substr(0, folder.find_last_of(L"\\/") + 1)) + name;
}

// Both strings come back in the error for a program that is not installed: the package to install
// and what the tool would have done.
const ExternalTool kTool{"echo-package", "repeats its words"};

// A fresh folder named beyond the ANSI code page, removed afterwards.
class Folder : public ::testing::Test {
protected:
    void SetUp() override { root_ = MakeTemporaryFolder("authoring-win-Grüße-日本"); }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload does not throw when something cannot be deleted. u8path says
        // that the bytes are UTF-8, whatever the narrow encoding of the system is.
        std::filesystem::remove_all(std::filesystem::u8path(root_), ignored);
    }
    std::string At(const std::string& name) const { return root_ + "\\" + name; }
    static std::string Read(const std::string& path) {
        // Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as
        // "", so compare with text that is not empty.
        std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string root_;
};

TEST(ExternalToolWin, EveryWordArrivesAsItWasGiven) {
    // A Windows program gets one command line and splits it itself, so each word must be quoted to
    // survive that. A word with blanks that ends in a backslash is the hard case: unless doubled,
    // that backslash would escape the closing quote. The word with %PATH% would change if a
    // command shell stood in between.
    const std::vector<std::string> words = {"plain",
                                            "two words",
                                            "",
                                            "a \"quoted\" part",
                                            "ends in a backslash\\",
                                            "C:\\path with blank\\",
                                            "\\\\server\\share",
                                            "back\\\\\"slash",
                                            "%PATH% & | < > ^",
                                            "Grüße 日本"};
    std::vector<std::string> argv{HelperPath("echo_words.exe")};
    argv.insert(argv.end(), words.begin(), words.end());
    const ExternalToolRun run = RunExternalTool(argv, kTool);
    ASSERT_TRUE(run.succeeded) << run.how << "\n" << run.output;
    std::string expected;
    // The helper prints each word after its own name in brackets, which makes an empty word and
    // blanks at the ends visible.
    for (const std::string& word : words) expected += "[" + word + "]\n";
    EXPECT_EQ(expected, run.output);
}

// Without words the helper gives back its input. With no third argument that input is empty, so
// the helper finds its end at once and does not wait for a keyboard.
TEST(ExternalToolWin, InputComesThroughAPipeAndOtherwiseIsEmpty) {
    const std::string helper = HelperPath("echo_words.exe");
    EXPECT_EQ("password line\n", RunExternalTool({helper}, kTool, std::string("password line\n")).output);
    EXPECT_EQ("", RunExternalTool({helper}, kTool).output);
}

// A program that ran and failed is reported in the result, while one that cannot be found is
// thrown as an Error.
TEST(ExternalToolWin, AFailingProgramSaysHowItEnded) {
    const ExternalToolRun run = RunExternalTool({HelperPath("echo_words.exe"), "fail"}, kTool);
    EXPECT_FALSE(run.succeeded);
    EXPECT_EQ("exit status 3", run.how);
}

TEST(ExternalToolWin, AMissingProgramIsNamedWithWhatItWouldHaveDone) {
    try {
        RunExternalTool({"no-such-program-anywhere"}, kTool);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ("no-such-program-anywhere is not installed (Debian package echo-package); it repeats its words",
                     e.what());
    }
}

TEST_F(Folder, ANewFileIsNeverWrittenWhereSomethingIs) {
    WriteNewFile(At("første.txt"), "one", 0644);
    EXPECT_EQ("one", Read(At("første.txt")));
    try {
        WriteNewFile(At("første.txt"), "two", 0644);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ("cannot create " + At("første.txt") + ": something is already there", e.what());
    }
    // Read again to show that the refused write did not empty or change the file; replacing
    // content takes OverwriteFile.
    EXPECT_EQ("one", Read(At("første.txt")));
    OverwriteFile(At("første.txt"), "three");
    EXPECT_EQ("three", Read(At("første.txt")));
}

TEST_F(Folder, ARenameNeverReplacesAFileOrAFolder) {
    WriteNewFile(At("from 日本"), "from", 0644);
    WriteNewFile(At("taken file"), "taken", 0644);
    CreateDirectoryW(WidePath(At("taken folder")).c_str(), nullptr);
    EXPECT_FALSE(RenameUnlessTaken(At("from 日本"), At("taken file")));
    EXPECT_FALSE(RenameUnlessTaken(At("from 日本"), At("taken folder")));
    EXPECT_EQ("taken", Read(At("taken file")));
    // The source still being there shows that the two refused renames left it alone. This path
    // uses "/" where At uses a backslash, so both separators are covered.
    EXPECT_TRUE(RenameUnlessTaken(At("from 日本"), root_ + "/free name"));
    EXPECT_EQ("from", Read(At("free name")));
}

// Six names of 50 letters with their separators add 306 characters to the root, beyond the 260 of
// MAX_PATH. WidePath and the file functions have to cope with that length.
TEST_F(Folder, PathsBeyondTheClassicLimitWork) {
    std::string folder = root_;
    for (int depth = 0; depth < 6; ++depth) {
        folder += "/" + std::string(50, static_cast<char>('a' + depth));
        // An ASSERT, since each deeper folder needs its parent.
        ASSERT_TRUE(CreateDirectoryW(WidePath(folder).c_str(), nullptr)) << folder;
    }
    ASSERT_GT(folder.size(), 300u);
    WriteNewFile(folder + "/deep.txt", "deep", 0644);
    EXPECT_EQ(4u, ReadFileFacts(folder + "\\deep.txt").size);
    EXPECT_TRUE(RenameUnlessTaken(folder + "/deep.txt", folder + "/moved.txt"));
}

// Each file is written with 0644, so an expected 0755 can come only from its first bytes. "#just
// text" shares the "#" of a script but not the "#!", and stays 0644.
TEST_F(Folder, ProgramsAreToldFromTheirStartForTheImage) {
    struct Case {
        const char* name;
        std::string bytes;
        unsigned mode;
    };
    const Case cases[] = {
        {"autorun.sh", "#!/bin/sh\necho\n", 0755},
        {"launcher",
         std::string("\x7f"
                     "ELF\x02\x01\x01",
                     7),
         0755},
        {"autorun.exe", std::string("MZ\x90\0", 4), 0755},
        {"readme.txt", "#just text", 0644},
        {"empty", "", 0644},
    };
    for (const Case& c : cases) {
        WriteNewFile(At(c.name), c.bytes, 0644);
        const FileFacts facts = ReadFileFacts(At(c.name));
        EXPECT_EQ(FileKind::File, facts.kind) << c.name;
        EXPECT_EQ(c.mode, facts.mode) << c.name;
        EXPECT_EQ(c.bytes.size(), facts.size) << c.name;
    }
    SetFileAttributesW(WidePath(At("autorun.sh")).c_str(), FILE_ATTRIBUTE_READONLY);
    // Read-only takes away the write bits and leaves the others: 0755 becomes 0555.
    EXPECT_EQ(0555u, ReadFileFacts(At("autorun.sh")).mode);
    // Reset for TearDown, because Windows may refuse to delete a read-only file and the ignored
    // error would leave the folder behind unnoticed.
    SetFileAttributesW(WidePath(At("autorun.sh")).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FileKind::Folder, ReadFileFacts(root_).kind);
}

}  // namespace
}  // namespace autorun
