// The files the authoring tool makes: created new, never written through what already stands
// at their name (a file, a link to a file, a link to nowhere that would create its target, a
// folder); a replaced file is replaced by a rename, so a link there is replaced, not followed;
// and a rename that must not replace finds anything at its target, an empty folder too.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "authoring/new_file.h"
#include "platform/error.h"
#include "platform/files.h"

#include "test_support.h"

namespace autorun {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) { return ReadFileBytes(path).value_or("<missing>"); }

struct Standing {
    const char* what;
    std::function<void(const test::TempDir& dir, const std::string& at)> plant;
};

// What may stand at a name the tool writes; "victim" is a file of someone else's.
const std::vector<Standing> kStanding = {
    {"nothing", [](const test::TempDir&, const std::string&) {}},
    {"a file", [](const test::TempDir&, const std::string& at) { test::WriteFile(at, "planted"); }},
    {"a link to a file",
     [](const test::TempDir& dir, const std::string& at) { fs::create_symlink(dir / "victim", at); }},
    {"a link to nowhere",
     [](const test::TempDir& dir, const std::string& at) { fs::create_symlink(dir / "created", at); }},
    {"a folder", [](const test::TempDir&, const std::string& at) { fs::create_directory(at); }},
};

TEST(NewFile, IsCreatedOnlyWhereNothingStands) {
    for (const Standing& standing : kStanding) {
        SCOPED_TRACE(standing.what);
        test::TempDir dir;
        test::WriteFile(dir / "victim", "someone else's");
        const std::string at = dir / "out.bin";
        standing.plant(dir, at);
        const bool free = std::string(standing.what) == "nothing";
        if (free) {
            WriteNewFile(at, "written", 0640);
            EXPECT_EQ(Bytes(at), "written");
            struct stat status {};
            ASSERT_EQ(lstat(at.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0640u);
        } else {
            EXPECT_THROW(WriteNewFile(at, "written", 0644), Error);
        }
        EXPECT_EQ(Bytes(dir / "victim"), "someone else's");
        EXPECT_FALSE(fs::exists(dir / "created"));
    }
}

TEST(NewFile, AReplacedFileReplacesWhatStandsThereButAFolder) {
    for (const Standing& standing : kStanding) {
        SCOPED_TRACE(standing.what);
        test::TempDir dir;
        test::WriteFile(dir / "victim", "someone else's");
        const std::string at = dir / "out.png";
        standing.plant(dir, at);
        if (std::string(standing.what) == "a folder") {
            EXPECT_THROW(OverwriteFile(at, "picture"), Error);
        } else {
            OverwriteFile(at, "picture");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at)));
            EXPECT_EQ(Bytes(at), "picture");
        }
        EXPECT_EQ(Bytes(dir / "victim"), "someone else's");
        EXPECT_FALSE(fs::exists(dir / "created"));
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename().string());
        EXPECT_EQ(names.size(), 2u) << "a partial file stayed";
    }
}

TEST(NewFile, RenamesOnlyOntoNothing) {
    for (const Standing& standing : kStanding) {
        SCOPED_TRACE(standing.what);
        test::TempDir dir;
        test::WriteFile(dir / "victim", "someone else's");
        fs::create_directory(dir / "staged");
        const std::string at = dir / "medium";
        standing.plant(dir, at);
        const bool free = std::string(standing.what) == "nothing";
        EXPECT_EQ(RenameUnlessTaken(dir / "staged", at), free);
        EXPECT_EQ(fs::exists(dir / "staged"), !free);
        EXPECT_EQ(Bytes(dir / "victim"), "someone else's");
    }
}

TEST(NewFile, FoldersBesideATargetAreNewAndPrivate) {
    test::TempDir dir;
    const std::string first = MakeFolderBeside(dir / "medium");
    const std::string second = MakeFolderBeside(dir / "medium");
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(dir.path()));
    EXPECT_EQ(fs::path(first).filename().string().rfind(".medium.partial-", 0), 0u) << first;
    EXPECT_EQ(fs::status(first).permissions(), fs::perms::owner_all);
}

}  // namespace
}  // namespace autorun
