// autorun-disc pack with many entries compressed at once: every entry comes back whole, in
// name order after what the launcher reads first, through our reader and unzip; incompressible data is stored; a file larger than
// a whole-file entry is deflated as a stream; a failed pack leaves the earlier archive.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "authoring/zip_writer.h"
#include "platform/files.h"
#include "platform/zip/zip_reader.h"

#include "test_support.h"

namespace autorun {
namespace {

const std::string kTool = AUTORUN_DISC_TOOL;

std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The reader's limit for any entry a test packs.
const EntryLimit kAnySize{1ull << 30, "a packed file"};

TEST(PackTool, WritesEveryEntryInOrderWhateverItsSize) {
    test::TempDir source, out;
    std::vector<std::pair<std::string, std::string>> files;
    for (unsigned i = 0; i < 200; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "dir%u/file%03u.txt", i % 7, i);
        files.emplace_back(name, test::WordText(i, (i * 3517u) % 40000u));
    }
    files.emplace_back("noise.bin", test::Noise(1, 200000));
    files.emplace_back("large/streamed.dat",
                       test::WordText(2, kPackWholeFileLimit + 3u * 1024 * 1024) + test::Noise(3, 100000));
    files.emplace_back("\xC3\xA9t\xC3\xA9.txt", "nom en UTF-8");
    for (const auto& [name, bytes] : files) test::WriteFile(source / name, bytes);

    const std::string jar = out / "out.jar";
    ASSERT_EQ(test::RunProgram({kTool, "pack", source.path(), jar}).status, 0);
    EXPECT_EQ(test::RunProgram({"/usr/bin/unzip", "-tq", jar}).status, 0);

    ZipReader reader;
    reader.Open(jar);
    for (const auto& [name, bytes] : files) EXPECT_EQ(reader.Extract(name, kAnySize), bytes) << name;

    const auto listing = Lines(test::RunProgram({"/usr/bin/unzip", "-Z", jar}).out);
    std::vector<std::string> names;
    for (const std::string& line : listing) {
        if (line.size() > 54 && (line[0] == '-' || line[0] == '?')) names.push_back(line.substr(line.rfind(' ') + 1));
        if (line.find(" noise.bin") != std::string::npos) {
            EXPECT_NE(line.find(" stor "), std::string::npos) << line;
        }
        if (line.find(" streamed.dat") != std::string::npos) {
            EXPECT_NE(line.find(" def"), std::string::npos) << line;
        }
    }
    ASSERT_EQ(names.size(), files.size());
    // unzip shows names beyond ASCII in its own way; the others show the order.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) {
                                   return n.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789./") !=
                                          std::string::npos;
                               }),
                names.end());
    EXPECT_EQ(names.size(), files.size() - 1);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// What the launcher reads before its window shows comes first, so that a start from a disc
// reads it in one stretch: the properties texts, the pictures they name as MainImage (with
// their @2x companions), then those named as SecondImage; the rest follows in name order.
TEST(PackTool, PutsWhatTheLauncherReadsFirstAtTheStart) {
    test::TempDir source, out;
    const std::string folder = "com/zelmont/integration/tools/launcher/";
    const std::vector<std::pair<std::string, std::string>> files = {
        {"a.txt", "a"},
        {folder + "image/aaa.jpg", "not named"},
        {folder + "image/comp.jpg", "second"},
        {folder + "image/main.jpg", "main"},
        {folder + "image/main@2x.jpg", "main, twice the size"},
        {folder + "image/pro.jpg", "main of another edition"},
        {folder + "launcher_linux_de.properties", "[PRO]\nMainImage=pro.jpg\n"},
        {folder + "launcher_windows.properties", "[ENT]\nmainimage = Main.JPG\nSecondImage=comp.jpg\n"},
        {folder + "notes.properties", "MainImage=aaa.jpg\n"},
        {"zz/readme", "z"},
    };
    for (const auto& [name, bytes] : files) test::WriteFile(source / name, bytes);
    const std::string jar = out / "out.jar";
    ASSERT_EQ(test::RunProgram({kTool, "pack", source.path(), jar}).status, 0);

    ZipReader reader;
    reader.Open(jar);
    std::vector<std::string> order;
    reader.ForEachEntryName([&](std::string_view name) { order.emplace_back(name); });
    const std::vector<std::string> expected = {
        folder + "launcher_linux_de.properties",
        folder + "launcher_windows.properties",
        folder + "image/main.jpg",
        folder + "image/main@2x.jpg",
        folder + "image/pro.jpg",
        folder + "image/comp.jpg",
        "a.txt",
        folder + "image/aaa.jpg",
        folder + "notes.properties",
        "zz/readme",
    };
    EXPECT_EQ(order, expected);
}

TEST(PackTool, AFailedPackLeavesTheEarlierArchive) {
    test::TempDir source, out;
    test::WriteFile(source / "a.txt", "first");
    const std::string jar = out / "out.jar";
    ASSERT_EQ(test::RunProgram({kTool, "pack", source.path(), jar}).status, 0);
    EXPECT_NE(test::RunProgram({kTool, "pack", source / "missing", jar}).status, 0);
    ZipReader reader;
    reader.Open(jar);
    EXPECT_EQ(reader.Extract("a.txt", kAnySize), "first");
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// What a folder holds besides its files and folders is refused by name, not skipped (a link
// out of it would carry someone else's file onto a medium; a FIFO would block the pack): the
// earlier archive stays and nothing else is left. A link to a file inside is packed as that file.
TEST(PackTool, RefusesWhatIsNotAFileOfTheFolder) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const test::TempDir& work)> plant;
        std::string said;  // after "SOURCE/"
    };
    const std::vector<Case> cases = {
        {"link out of the folder",
         [](const test::TempDir& w) { fs::create_symlink(w / "private", w / "source/private"); },
         "private is a symbolic link to PRIVATE, outside SOURCE"},
        {"link out through a folder", [](const test::TempDir& w) { fs::create_symlink(w.path(), w / "source/up"); },
         "up is a symbolic link to WORK, outside SOURCE"},
        {"link to nothing", [](const test::TempDir& w) { fs::create_symlink(w / "none", w / "source/none"); },
         "none is a symbolic link that leads to nothing"},
        {"link to a folder inside",
         [](const test::TempDir& w) { fs::create_directory_symlink(w / "source/dir", w / "source/again"); },
         "again is a symbolic link to a folder (SOURCE/dir); only links to files are followed"},
        {"FIFO", [](const test::TempDir& w) { ASSERT_EQ(mkfifo((w / "source/dir/pipe").c_str(), 0600), 0); },
         "dir/pipe is a FIFO (named pipe)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir work;
        test::WriteFile(work / "source/dir/a.txt", "packed");
        test::WriteFile(work / "private", "someone else's");
        const std::string jar = work / "out/out.jar";
        ASSERT_EQ(test::RunProgram({kTool, "pack", work / "source", jar}).status, 0);
        c.plant(work);
        const auto result =
            test::RunProgram({"/bin/sh", "-c", "exec \"$0\" pack \"$1\" \"$2\" 2>&1", kTool, work / "source", jar});
        std::string said = c.said;
        for (const auto& [word, value] : {std::pair<std::string, std::string>{"PRIVATE", work / "private"},
                                          {"SOURCE", work / "source"},
                                          {"WORK", work.path()}}) {
            for (std::size_t at; (at = said.find(word)) != std::string::npos;) said.replace(at, word.size(), value);
        }
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "autorun-disc: " + (work / "source/") + said + "; nothing was packed\n");
        ZipReader reader;
        reader.Open(jar);
        EXPECT_EQ(reader.Extract("dir/a.txt", kAnySize), "packed");
        EXPECT_EQ(Names(work / "out"), std::set<std::string>{"out.jar"});
    }

    test::TempDir work;
    test::WriteFile(work / "source/real.txt", "the text");
    std::filesystem::create_symlink("real.txt", work / "source/alias.txt");
    ASSERT_EQ(test::RunProgram({kTool, "pack", work / "source", work / "out.jar"}).status, 0);
    ZipReader reader;
    reader.Open(work / "out.jar");
    EXPECT_EQ(reader.Extract("alias.txt", kAnySize), "the text");
}

// A file beyond 4 GB (a sparse one here) cannot be an entry without ZIP64: the pack refuses it
// from the folder's listing, before reading or deflating any of it (that took about 4 s of
// processor time per GB), and leaves no archive.
TEST(PackTool, RefusesAFileBeyond4GBBeforeReadingIt) {
    test::TempDir work;
    test::WriteFile(work / "source/a.txt", "small");
    test::WriteFile(work / "source/huge.bin", "");
    std::filesystem::resize_file(work / "source/huge.bin", (4ull << 30) + 1);
    const auto result = test::RunProgram(
        {"/bin/sh", "-c", "exec \"$0\" pack \"$1\" \"$2\" 2>&1", kTool, work / "source", work / "out.jar"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "autorun-disc: huge.bin: archives beyond 4 GB are not written by this tool\n");
    EXPECT_LT(result.cpuSeconds, 1.0);
    EXPECT_EQ(Names(work.path()), std::set<std::string>{"source"});
}

// The archive is written under a new name: a link planted at a name the writer could be
// expected to use is neither followed nor replaced.
TEST(PackTool, WritesNothingThroughALinkBesideTheArchive) {
    test::TempDir source, out;
    test::WriteFile(source / "a.txt", "packed");
    test::WriteFile(out / "victim", "someone else's");
    std::filesystem::create_symlink(out / "victim", out / "out.jar.partial");
    ASSERT_EQ(test::RunProgram({kTool, "pack", source.path(), out / "out.jar"}).status, 0);
    EXPECT_EQ(ReadFileBytes(out / "victim"), "someone else's");
    EXPECT_EQ(Names(out.path()), (std::set<std::string>{"out.jar", "out.jar.partial", "victim"}));
}

}  // namespace
}  // namespace autorun
