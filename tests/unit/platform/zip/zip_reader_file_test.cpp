#include "platform/zip/zip_reader_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/error.h"
#include "test_support.h"

namespace autorun {
namespace {

std::string Read(const ZipArchiveFile& file, std::uint64_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    file.ReadAt(offset, bytes.data(), size);
    return bytes;
}

// What was read ahead answers the reads that lie wholly inside it, even after the file has
// changed on disk; every other read goes to the file, and so does every read once dropped.
TEST(ZipArchiveFile, ReadAheadAnswersOnlyTheReadsItHolds) {
    test::TempDir dir;
    const std::string path = dir.path() + "/archive.zip";
    test::WriteFile(path, "0123456789abcdefghij");
    ZipArchiveFile file;
    ASSERT_TRUE(file.Open(path));
    file.ReadAhead(5, 10);  // "56789abcde"
    test::WriteFile(path, "ABCDEFGHIJKLMNOPQRST");

    EXPECT_EQ(Read(file, 5, 10), "56789abcde");
    EXPECT_EQ(Read(file, 8, 3), "89a");
    EXPECT_EQ(Read(file, 15, 0), "");
    EXPECT_EQ(Read(file, 0, 3), "ABC");            // before it
    EXPECT_EQ(Read(file, 13, 4), "NOPQ");          // partly after it
    EXPECT_EQ(Read(file, 4, 12), "EFGHIJKLMNOP");  // around it
    file.DropReadAhead();
    EXPECT_EQ(Read(file, 5, 10), "FGHIJKLMNO");
}

// A range past the end is cut there; one that starts past the end, or is longer than the
// limit, is not read ahead at all (and a read of it fails as before).
TEST(ZipArchiveFile, ReadAheadStaysWithinTheFileAndTheLimit) {
    test::TempDir dir;
    const std::string path = dir.path() + "/archive.zip";
    test::WriteFile(path, "0123456789");
    ZipArchiveFile file;
    ASSERT_TRUE(file.Open(path));
    file.ReadAhead(6, 100);
    EXPECT_EQ(Read(file, 6, 4), "6789");
    EXPECT_THROW(Read(file, 6, 5), Error);
    file.ReadAhead(20, 4);
    EXPECT_THROW(Read(file, 20, 1), Error);
    file.ReadAhead(0, ZipArchiveFile::kMaxReadAhead + 1);
    test::WriteFile(path, "ABCDEFGHIJ");
    EXPECT_EQ(Read(file, 0, 3), "ABC");
}

// A held range outlives the read-aheads that come and go while it is held (a read-ahead it
// covers reads nothing), and goes with ReleaseHeld.
TEST(ZipArchiveFile, AHeldRangeStaysUntilReleased) {
    test::TempDir dir;
    const std::string path = dir.path() + "/archive.zip";
    test::WriteFile(path, "0123456789abcdefghij");
    ZipArchiveFile file;
    ASSERT_TRUE(file.Open(path));
    file.Hold(2, 10);  // "23456789ab"
    test::WriteFile(path, "ABCDEFGHIJKLMNOPQRST");
    file.ReadAhead(4, 4);
    file.DropReadAhead();
    file.ReadAhead(14, 4);  // "OPQR", read now
    EXPECT_EQ(Read(file, 4, 4), "4567");
    EXPECT_EQ(Read(file, 14, 4), "OPQR");
    EXPECT_EQ(Read(file, 10, 4), "KLMN");  // partly outside both
    file.ReleaseHeld();
    EXPECT_EQ(Read(file, 4, 4), "EFGH");
}

}  // namespace
}  // namespace autorun
