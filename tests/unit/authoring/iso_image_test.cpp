// The ISO image writer, judged by other programs reading its images back: xorriso through Rock
// Ridge and through Joliet alone, isoinfo for the volume: names (German, Japanese, blanks, deep
// folders, many to a folder), modes, links, sizes and contents equal the tree's; a sparse file
// over 4 GiB lies in several extents; the same tree gives the same bytes; a name Joliet cannot
// hold is refused by name, never cut.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "authoring/iso_image.h"
#include "authoring/iso_names.h"
#include "platform/error.h"
#include "platform/files.h"

#include "test_support.h"

namespace autorun {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kTime = 1700000000;  // 2023-11-14 22:13:20 UTC

test::RunResult Reader(const std::string& program, std::vector<std::string> arguments) {
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$@\" 2>/dev/null", program, program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return test::RunProgram(argv);
}

// Every object under `root`: "d" for a folder, "l -> TARGET" for a link, else the file's mode
// (user bits only matter: the image shows them to all) and contents.
std::map<std::string, std::string> Tree(const fs::path& root, bool modes) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).string();
        if (entry.is_symlink()) {
            tree[name] = "l -> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            tree[name] = "d";
        } else {
            const bool executable = (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
            tree[name] = (modes && executable ? "x " : "- ") + ReadFileBytes(entry.path().string()).value_or("?");
        }
    }
    return tree;
}

// A tree with what a medium may hold: a program, empty and plain files, names in German,
// Japanese and with blanks, a name of 64 characters, a link, ten levels of folders, a folder of
// 400 files (its directory spans sectors), and ISO 9660 names that fold together.
void MakeTree(const fs::path& root) {
    test::WriteFile(root / "autorun.sh", "#!/bin/sh\necho menu\n");
    fs::permissions(root / "autorun.sh", fs::perms(0755));
    test::WriteFile(root / "empty", "");
    test::WriteFile(root / "install.jar", test::Noise(1, 70000));
    test::WriteFile(root / "docs/Übersicht für Prüfer.txt", "Grüße");
    test::WriteFile(root / "docs/インストール手順.txt", "手順");
    test::WriteFile(root / "docs/Read me first.txt", "blanks");
    test::WriteFile(root / "docs" / (std::string(60, 'n') + ".txt"), "sixty-four characters");
    test::WriteFile(root / "docs/read.me.txt", "folds to READ_ME.TXT");
    test::WriteFile(root / "docs/read_me.txt", "folds to READ_ME.TXT too");
    fs::create_symlink("../install.jar", root / "docs/archive.jar");
    fs::path deep = root;
    for (int level = 1; level <= 10; ++level) deep /= "level " + std::to_string(level);
    test::WriteFile(deep / "deepest.txt", "ten folders down");
    for (int i = 0; i < 400; ++i)
        test::WriteFile(root / "many" / ("file-" + std::to_string(i) + ".dat"), std::to_string(i));
}

std::string WriteImage(const test::TempDir& work, const std::string& name, std::optional<std::int64_t> time = kTime) {
    const std::string image = work / name;
    WriteIsoImage({work / "tree", image, "DEMO DISC 1", time, {}});
    return image;
}

TEST(IsoImage, ReadsBackThroughRockRidgeAndThroughJolietAlone) {
    test::TempDir work;
    MakeTree(work / "tree");
    const std::string image = WriteImage(work, "image.iso");

    const auto rockRidge = Reader("xorriso", {"-indev", image, "-osirrox", "on", "-extract", "/", work / "rr"});
    ASSERT_EQ(rockRidge.status, 0);
    EXPECT_EQ(Tree(work / "rr", true), Tree(work / "tree", true));

    const auto listing = Reader("xorriso", {"-indev", image, "-find", "/", "-exec", "lsdl", "--"}).out;
    EXPECT_NE(listing.find("-r-xr-xr-x    1 0        0              20 Nov 14  2023 '/autorun.sh'"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("-r--r--r--    1 0        0           70000 Nov 14  2023 '/install.jar'"),
              std::string::npos);
    EXPECT_NE(listing.find("dr-xr-xr-x"), std::string::npos);

    const auto joliet =
        Reader("xorriso", {"-read_fs", "norock", "-indev", image, "-osirrox", "on", "-extract", "/", work / "joliet"});
    ASSERT_EQ(joliet.status, 0);
    auto withoutLinks = Tree(work / "tree", false);
    withoutLinks.erase("docs/archive.jar");  // Joliet has no links
    EXPECT_EQ(Tree(work / "joliet", false), withoutLinks);

    const auto volume = Reader("isoinfo", {"-d", "-i", image}).out;
    EXPECT_NE(volume.find("Volume id: DEMO DISC 1\n"), std::string::npos) << volume;
    EXPECT_NE(volume.find("Rock Ridge signatures version 1 found"), std::string::npos) << volume;
    EXPECT_NE(volume.find("Joliet with UCS level 3 found"), std::string::npos) << volume;
    // The plain ISO 9660 names: valid, and made distinct where two would fold together.
    const auto plain = Reader("isoinfo", {"-l", "-i", image}).out;
    EXPECT_NE(plain.find(" READ_ME.TXT;1"), std::string::npos) << plain;
    EXPECT_NE(plain.find(" READ_ME1.TXT;1"), std::string::npos) << plain;
}

TEST(IsoImage, TheSameTreeGivesTheSameBytes) {
    test::TempDir work;
    MakeTree(work / "tree");
    const std::string first = WriteImage(work, "first.iso");
    const std::string second = WriteImage(work, "second.iso");
    EXPECT_TRUE(ReadFileBytes(first) == ReadFileBytes(second));
    // Without a time given, the files' own times (and the newest for the volume) stand.
    for (const auto& entry : fs::recursive_directory_iterator(work / "tree")) {
        if (!entry.is_symlink()) fs::last_write_time(entry.path(), fs::file_time_type{});
    }
    const std::string third = WriteImage(work, "third.iso", std::nullopt);
    const std::string fourth = WriteImage(work, "fourth.iso", std::nullopt);
    EXPECT_TRUE(ReadFileBytes(third) == ReadFileBytes(fourth));
    EXPECT_FALSE(ReadFileBytes(first) == ReadFileBytes(third));
}

// 4.6 GB, with a few bytes at each end and a hole between: the image lies sparse on the disk
// too, and only the ends are read back.
TEST(IsoImage, AFileOver4GiBLiesInSeveralExtents) {
    test::TempDir work;
    constexpr std::uint64_t kSize = 4600000000;
    test::WriteFile(work / "tree/setup.bin", "head");
    fs::resize_file(work / "tree/setup.bin", kSize - 4);
    {
        std::ofstream tail(work / "tree/setup.bin", std::ios::binary | std::ios::app);
        tail << "tail";
    }
    const std::string image = WriteImage(work, "big.iso");
    struct stat status {};
    ASSERT_EQ(stat(image.c_str(), &status), 0);
    EXPECT_GT(static_cast<std::uint64_t>(status.st_size), kSize);
    EXPECT_LT(static_cast<std::uint64_t>(status.st_blocks) * 512, 64u << 20);  // holes stay holes

    const auto extents = Reader("xorriso", {"-indev", image, "-find", "/setup.bin", "-exec", "report_lba", "--"}).out;
    std::size_t count = 0;
    for (std::size_t at = extents.find("File data lba:"); at != std::string::npos;
         at = extents.find("File data lba:", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 2u) << extents;
    const auto listing = Reader("xorriso", {"-indev", image, "-find", "/setup.bin", "-exec", "lsdl", "--"}).out;
    EXPECT_NE(listing.find(" 4600000000 "), std::string::npos) << listing;
    for (const auto& [offset, expected] : {std::pair<std::uint64_t, const char*>{0, "head"}, {kSize - 4, "tail"}}) {
        const std::string out = work / ("cut-" + std::to_string(offset));
        ASSERT_EQ(Reader("xorriso", {"-indev", image, "-osirrox", "on", "-extract_cut", "/setup.bin",
                                     std::to_string(offset), "4", out})
                      .status,
                  0);
        EXPECT_EQ(ReadFileBytes(out).value_or("?"), expected);
    }
}

TEST(IsoImage, ANameJolietCannotHoldIsRefusedByName) {
    const struct {
        std::string name;
        std::string problem;
    } cases[] = {
        {std::string(65, 'x'), "is 65 characters long; Joliet holds at most 64"},
        {"a:b.txt", "holds \":\", which Joliet forbids (* / : ; ? \\)"},
        {"what?.txt", "holds \"?\", which Joliet forbids (* / : ; ? \\)"},
        {"tab\there", "holds a control character, which Joliet forbids"},
        {"\xF0\x9F\x92\xBF.txt", "holds a character beyond the 65,536 that Joliet can hold (UCS-2)"},
        {"\xFF.txt", "is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JolietNameProblem(c.name), c.problem);
        test::TempDir work;
        test::WriteFile(work / ("tree/docs/" + c.name), "x");
        try {
            WriteImage(work, "image.iso");
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "the name of docs/" + c.name + " " + c.problem + "; rename it");
        }
    }
    EXPECT_EQ(JolietNameProblem(std::string(64, 'x')), "");
    EXPECT_EQ(JolietNameProblem("インストール手順 für alle.txt"), "");
}

TEST(IsoImage, IsoNamesAreValidAndDistinct) {
    const std::vector<IsoNameSource> entries = {
        {"autorun.sh", false},
        {"Autorun.SH", false},
        {"read me.txt", false},
        {"bin", true},
        {"BIN", false},
        {"bin", false},
        {"Übersicht.txt", false},
        {"a.b.c.tar.gz", false},
        {std::string(40, 'f'), true},
        {std::string(40, 'f') + "x", true},
        {"Makefile", false},
        {".hidden", false},
    };
    const std::vector<std::string> expected = {
        "AUTORUN.SH;1",
        "AUTORUN1.SH;1",
        "READ_ME.TXT;1",
        "BIN",
        "BIN.;1",
        "BIN1.;1",
        "__BERSICHT.TXT;1",
        "A_B_C_TAR.GZ;1",
        std::string(31, 'F'),
        std::string(30, 'F') + "1",
        "MAKEFILE.;1",
        ".HIDDEN;1",
    };
    EXPECT_EQ(IsoIdentifiers(entries), expected);
}

}  // namespace
}  // namespace autorun
