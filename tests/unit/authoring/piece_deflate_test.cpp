// A large file deflated in pieces on every core: the pieces join into one deflate stream that
// our reader and unzip read back byte for byte, whatever falls on a piece boundary; a file that
// changes under the packer is refused; a sparse file of 1 GB packs in bounded memory.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <filesystem>
#include <sstream>

#include "authoring/piece_deflate.h"
#include "authoring/zip_records.h"
#include "child_run.h"
#include "platform/error.h"
#include "platform/zip/zip_reader.h"

#include "test_support.h"

namespace autorun {
namespace {

const std::string kTool = AUTORUN_DISC_TOOL;

// A block of noise over and over: every piece boundary falls inside a match of thousands of bytes.
std::string Repeated(std::size_t block, std::size_t size) {
    std::string bytes;
    const std::string noise = test::Noise(7, block);
    while (bytes.size() < size) bytes += noise;
    bytes.resize(size);
    return bytes;
}

// An archive of one entry whose data DeflateInPieces wrote; the entry as it recorded it.
ZipEntryRecord WriteArchive(const std::string& archive, const std::string& file, std::size_t pieceBytes) {
    ZipEntryRecord entry;
    entry.name = "piece.bin";
    std::ostringstream data;
    DeflateInPieces(file, std::filesystem::file_size(file), entry, data, pieceBytes);
    const std::string local = LocalHeader(entry);
    test::WriteFile(archive,
                    local + data.str() + CentralHeader(entry) +
                        EndOfCentralDirectory(1, local.size() + data.str().size(), CentralHeader(entry).size()));
    return entry;
}

TEST(PieceDeflate, PiecesJoinIntoOneStreamThatReadsBackWhole) {
    const std::size_t k64 = 64u << 10;
    const struct {
        const char* what;
        std::string bytes;
        std::size_t pieceBytes;
    } cases[] = {
        {"an empty file", "", k64},
        {"exactly one piece", test::WordText(1, k64), k64},
        {"a byte more than one piece", test::WordText(2, k64 + 1), k64},
        {"boundaries inside long matches", Repeated(3000, 10 * k64 + 123), k64},
        {"a file that does not compress", test::Noise(4, 3 * k64 + 5), k64},
        {"pieces stored between deflated ones",
         test::WordText(5, 2 * k64) + test::Noise(6, 2 * k64) + test::WordText(8, k64), k64},
        {"one byte over and over", std::string(1u << 20, '\0'), 4096},
        {"hundreds of small pieces (every end in the byte)", test::WordText(9, 400000), 997},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir work;
        test::WriteFile(work / "file", c.bytes);
        const ZipEntryRecord entry = WriteArchive(work / "out.zip", work / "file", c.pieceBytes);
        EXPECT_EQ(entry.method, ZipMethod::Deflated);
        EXPECT_EQ(entry.size, c.bytes.size());
        EXPECT_EQ(entry.crc, libdeflate_crc32(0, c.bytes.data(), c.bytes.size()));
        EXPECT_LE(entry.compressedSize, c.bytes.size() + c.bytes.size() / 1000 + 16);

        ZipReader reader;
        reader.Open(work / "out.zip");
        EXPECT_TRUE(reader.Extract("piece.bin", {1u << 30, "a packed file"}) == c.bytes);
        EXPECT_EQ(test::RunProgram({"/usr/bin/unzip", "-tq", work / "out.zip"}).status, 0);
        EXPECT_TRUE(test::RunProgram({"/usr/bin/unzip", "-p", work / "out.zip"}).out == c.bytes);
    }
}

TEST(PieceDeflate, AFileThatChangedSizeIsRefused) {
    test::TempDir work;
    test::WriteFile(work / "file", test::WordText(1, 100000));
    for (std::uint64_t listed : {99999ull, 100001ull, 300000ull}) {
        ZipEntryRecord entry;
        std::ostringstream data;
        try {
            DeflateInPieces(work / "file", listed, entry, data, 4096);
            ADD_FAILURE() << "listed as " << listed;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), work / "file" + " changed while it was packed");
        }
    }
}

TEST(PieceDeflate, ASparseFileOfOneGigabytePacksInBoundedMemory) {
    test::TempDir source, out;
    test::WriteFile(source / "disc.img", "start");
    std::filesystem::resize_file(source / "disc.img", 1ull << 30);
    hostile::ChildRun run;
    run.argv = {kTool, "pack", source.path(), out / "out.jar"};
    run.output = out / "pack.log";
    const hostile::Measurement measured = hostile::Measure(run, {}, std::chrono::seconds(600));
    ASSERT_TRUE(measured.finished);
    EXPECT_EQ(measured.status, 0);
    EXPECT_LT(measured.peakKiB, 128 * 1024) << "peak resident memory in KiB";
    EXPECT_LT(std::filesystem::file_size(out / "out.jar"), 8u << 20);
    EXPECT_EQ(test::RunProgram({"/usr/bin/unzip", "-tq", out / "out.jar"}).status, 0);
}

}  // namespace
}  // namespace autorun
