// Names in the medium's code page against real files whose names are UTF-8: paths, the
// current directory and command lines cross the boundary in files.h both ways.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/process/process_launch.h"
#include "test_support.h"

namespace autorun {
namespace {

struct NameCase {
    const char* what;
    CodePage cp;
    std::string ansi;    // as the medium's texts write it, "\" between parts
    std::string onDisk;  // the file's path on the file system
};

const NameCase kNames[] = {
    {"umlaut", 1252,
     "\xDC"
     "ber.id",
     "Über.id"},
    {"sharp s folder", 1252,
     "Gr\xF6\xDF"
     "e\\x.id",
     "Größe/x.id"},
    {"kanji", 932, "\x90\xBB\x95\x69.id", "製品.id"},
    {"second byte is the backslash", 932, "\x83\x5C.html", "ソ.html"},
    {"folder with blank and backslash bytes", 932, "\x95\x5C\x8E\xA6 \x83\x5C\\a.id", "表示 ソ/a.id"},
    {"byte that is no character: kept", 932, "\xFF.id", "\xFF.id"},
    {"UTF-8 medium", kCodePageUtf8, "Über.id", "Über.id"},
    {"UTF-8 medium, ill-formed byte kept", kCodePageUtf8, "\xC3.id", "\xC3.id"},
};

TEST(FileNames, PathsInTheCodePageFindTheirFiles) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir / c.onDisk;
        mkdir(path.substr(0, path.rfind('/')).c_str(), 0755);
        test::WriteFile(path, "");
        test::ScopedCurrentDirectory inDir(dir.path());
        EXPECT_TRUE(IsFilePresent(c.ansi, c.cp));
        EXPECT_TRUE(IsFilePresent(ReturnCurrentDirectory(c.cp) + "\\" + c.ansi, c.cp));
        EXPECT_FALSE(IsFilePresent(c.ansi + "x", c.cp));
    }
}

TEST(FileNames, TheCurrentDirectoryComesBackInTheCodePage) {
    const struct {
        const char* folder;
        CodePage cp;
        std::string ansi;
    } cases[] = {
        {"Produkt-Übersicht", 1252,
         "Produkt-\xDC"
         "bersicht"},
        {"製品 ディスク", 932, "\x90\xBB\x95\x69 \x83\x66\x83\x42\x83\x58\x83\x4E"},
        {"\xFF", 932, "\xFF"},  // not UTF-8: the same byte comes back
        {"Über", kCodePageUtf8, "Über"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        test::TempDir dir;
        mkdir((dir / c.folder).c_str(), 0755);
        test::ScopedCurrentDirectory inFolder(dir / c.folder);
        const std::string current = ReturnCurrentDirectory(c.cp);
        ASSERT_GE(current.size(), c.ansi.size());
        EXPECT_EQ(current.substr(current.size() - c.ansi.size()), c.ansi);
        EXPECT_EQ(ToFileSystemPath(current, c.cp), dir / c.folder);
    }
}

// The program's path and its arguments reach it in UTF-8; a double-byte character whose
// second byte is "\" stays whole.
TEST(FileNames, CommandLineWordsReachTheProgramInUtf8) {
    test::TempDir dir;
    mkdir((dir / "表示").c_str(), 0755);
    const std::string script = dir / "表示/ソ.sh";
    test::WriteFile(script, "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$2\" > \"$(dirname \"$0\")/args.txt\"\n");
    chmod(script.c_str(), 0755);
    test::ScopedCurrentDirectory inDir(dir.path());
    const std::string line =
        ReturnCurrentDirectory(932) + "\\\x95\x5C\x8E\xA6\\\x83\x5C.sh \x94\x5C\x97\xCD \"a\\b c\"";
    StartResult result = StartProcess(line, LaunchMode::Normal, 932);
    ASSERT_TRUE(result.started) << result.error;
    WaitForExit(result.child);
    EXPECT_EQ(result.argv, (std::vector<std::string>{script, "能力", "a/b c"}));
    const std::optional<FilePrefix> args = ReadFilePrefix(dir / "表示/args.txt", 4096);
    EXPECT_EQ(args ? args->bytes : "<none>", "能力|a/b c");
}

}  // namespace
}  // namespace autorun
