/*
 * Tests the archive reader from opening through extraction to closing, mostly on archives built
 * byte by byte in memory. A small ZIP writer produces a well-formed archive and reports where each
 * record landed; a test then overwrites single fields at those positions, writes the bytes to a
 * temporary directory and opens them. The expectations separate faults that make Open fail and
 * leave the reader closed from faults that show up only when the affected entry is extracted.
 * Archives written by libzip serve as an independent check on ordinary input.
 */
#include "platform/zip/zip_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "test_support.h"

namespace autorun {
namespace {

using namespace std::string_literals;

// Both messages are compared whole, without a file name in front, unlike the errors for damaged
// archives, which start with "install.jar: ".
const char kNoArchive[] = "Archive does not exist - Filename is blank";
const char kNotZip[] = "Unhandled Archive Type";
// The limit is 1,048,576 bytes. The text is the wording that a refusal quotes after "allowed for".
const EntryLimit kLimit{1u << 20, "a test entry"};

// ---- little-endian byte writing -------------------------------------------------------

void Append16(std::string& out, std::uint32_t value) {
    // Bytes are taken out by shifting, so the result is little-endian whatever the byte order of
    // the host. Bits above the low 16 are dropped.
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Append32(std::string& out, std::uint32_t value) {
    Append16(out, value & 0xFFFF);
    Append16(out, value >> 16);
}

void Append64(std::string& out, std::uint64_t value) {
    Append32(out, static_cast<std::uint32_t>(value));
    Append32(out, static_cast<std::uint32_t>(value >> 32));
}

// Overwrites in place without changing the length, so positions recorded in a Layout stay valid
// after several patches.
void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    std::string field;
    Append16(field, value);
    bytes.replace(at, 2, field);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    std::string field;
    Append32(field, value);
    bytes.replace(at, 4, field);
}

// ZIP entries hold bare deflate data, so the negative window size -15 tells zlib to leave out its
// own header and trailer.
std::string RawDeflate(const std::string& data) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size for this stream's settings, which is why it comes
    // after deflateInit2. With that much room a single deflate call with Z_FINISH must reach
    // Z_STREAM_END.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // The buffer was sized for the worst case, so it is cut to the bytes really produced;
    // otherwise the padding would count as compressed data in the headers.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::uint32_t Crc(const std::string& data) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// ---- a ZIP writer of our own, for archives libzip will not write (damaged, ZIP64, ...) --

// Field offsets inside the records, for tests that damage them.
namespace local {
// These count from the first byte of a local header, so they are added to Layout::local.
constexpr std::size_t kNameLength = 26, kExtraLength = 28;
}
namespace central {
constexpr std::size_t kSignature = 0, kFlags = 8, kMethod = 10, kCrc = 16, kCompressedSize = 20, kSize = 24,
                      kNameLength = 28, kLocalOffset = 42;
}
namespace end {
// kEntries is the total number of entries. The count for this disk sits two bytes earlier, at
// offset 8, and is left alone by patches made here.
constexpr std::size_t kDisk = 4, kEntries = 10, kCentralSize = 12, kCentralOffset = 16;
}

// One entry as the writer will store it. Method 8 is deflated when the archive is built; with
// another method the content is written as it stands.
struct HandEntry {
    std::string name;
    std::string content;
    std::uint16_t method = 8;
    std::string centralExtra;  // extra blocks of the central header (besides ZIP64's)
    std::string comment;
};

// Where Build put each record, for later damage.
struct Layout {
    // Indexed in the order in which the entries were added. The positions count from the start of
    // the returned bytes, prefix included, so they can be used directly as string indexes.
    std::vector<std::size_t> local, data, central;
    // `end` is the classic end record, even when ZIP64 records stand in front of it.
    std::size_t centralStart = 0, end = 0;
};

// Collects entries and options through chained calls, and lays out the bytes only in Build. Build
// is const and works from the stored entries, so calls may come in any order before it. Nothing is
// checked: names, extra blocks and comments must fit their 16-bit length fields.
class HandZip {
public:
    HandZip& Add(const std::string& name, const std::string& content, std::uint16_t method = 8) {
        entries_.push_back({name, content, method, "", ""});
        return *this;
    }
    // An entry whose central header carries an unknown extra block of `extraBytes` bytes
    // (at most 65531) and a comment.
    HandZip& AddPadded(const std::string& name, const std::string& content, std::size_t extraBytes,
                       const std::string& comment) {
        std::string extra;
        // An extra block starts with a two-byte id and a two-byte length that does not count these
        // four bytes. That is why 65531 is the maximum: 65531 + 4 = 65535 fills the header's
        // 16-bit extra length.
        Append16(extra, 0xCAFE);
        Append16(extra, static_cast<std::uint32_t>(extraBytes));
        entries_.push_back({name, content, 8, extra + std::string(extraBytes, 'e'), comment});
        return *this;
    }
    // Writes sizes and offsets as 0xFFFFFFFF with their values in ZIP64 extra fields, and the
    // end record's counts through a ZIP64 end record and locator.
    HandZip& Zip64() {
        zip64_ = true;
        return *this;
    }
    // The prefix shifts the records in the file but not the offsets written in them, as when a
    // stub is put in front of a finished archive. A reader has to work out the shift itself.
    HandZip& Prefix(const std::string& bytes) {
        prefix_ = bytes;
        return *this;
    }
    HandZip& Comment(const std::string& bytes) {
        comment_ = bytes;
        return *this;
    }

    // Lays out prefix, local headers with their data, central directory, ZIP64 records if asked
    // for, and the end record. The directory is gathered in a separate string during the entry
    // loop, because it must follow the last entry's data.
    std::string Build(Layout* layout = nullptr) const {
        Layout where;
        std::string out = prefix_;
        std::string directory;
        for (const HandEntry& entry : entries_) {
            std::string data = entry.method == 8 ? RawDeflate(entry.content) : entry.content;
            // Offsets stored in the archive leave out the prefix, while those in the Layout
            // include it. With a 1000-byte prefix the first entry is recorded at offset 0 but
            // found at position 1000.
            std::uint64_t localOffset = out.size() - prefix_.size();
            where.local.push_back(out.size());
            out += LocalHeader(entry, data);
            where.data.push_back(out.size());
            out += data;
            where.central.push_back(directory.size());  // made absolute below
            directory += CentralHeader(entry, data, localOffset);
        }
        std::uint64_t centralOffset = out.size() - prefix_.size();
        where.centralStart = out.size();
        // The directory's place is known only once the last entry is written, so the positions
        // inside it are shifted here.
        for (std::size_t& at : where.central) at += where.centralStart;
        out += directory;
        // The locator must stand directly before the classic end record, since that is where a
        // reader looks for it. The ZIP64 end record's offset is therefore taken before either is
        // appended.
        if (zip64_) {
            std::uint64_t zip64End = out.size() - prefix_.size();
            out += Zip64EndRecord(directory.size(), centralOffset);
            out += Zip64Locator(zip64End);
        }
        where.end = out.size();
        out += EndRecord(directory.size(), centralOffset);
        if (layout) *layout = where;
        return out;
    }

private:
    // In ZIP64 mode the 32-bit field holds the marker 0xFFFFFFFF even for small values, which
    // forces a reader to take the real value from the ZIP64 data. That exercises the 64-bit path
    // without huge files.
    std::uint32_t Saturate(std::uint64_t value) const {
        return zip64_ ? 0xFFFFFFFF : static_cast<std::uint32_t>(value);
    }

    std::string LocalHeader(const HandEntry& entry, const std::string& data) const {
        std::string extra;
        if (zip64_) {
            // ZIP64 extra block: id 1, then 16 bytes of data. The uncompressed size comes first
            // and the compressed size second, the reverse of their order in the header itself.
            Append16(extra, 1);
            Append16(extra, 16);
            Append64(extra, entry.content.size());
            Append64(extra, data.size());
        }
        std::string h;
        Append32(h, 0x04034B50);
        Append16(h, zip64_ ? 45 : 20);
        Append16(h, 0);
        Append16(h, entry.method);
        Append32(h, 0);
        // The checksum covers the uncompressed content, not the bytes stored in the file.
        Append32(h, Crc(entry.content));
        Append32(h, Saturate(data.size()));
        Append32(h, Saturate(entry.content.size()));
        Append16(h, static_cast<std::uint32_t>(entry.name.size()));
        Append16(h, static_cast<std::uint32_t>(extra.size()));
        return h + entry.name + extra;
    }

    std::string CentralHeader(const HandEntry& entry, const std::string& data, std::uint64_t localOffset) const {
        std::string extra;
        if (zip64_) {
            // The central block has 24 bytes, because the local header's offset is a marker here
            // too. The values must follow in the order size, compressed size, offset.
            Append16(extra, 1);
            Append16(extra, 24);
            Append64(extra, entry.content.size());
            Append64(extra, data.size());
            Append64(extra, localOffset);
        }
        // The ZIP64 block goes first, so its id always lies right after the name. Tests that patch
        // it rely on that position.
        extra += entry.centralExtra;
        std::string h;
        Append32(h, 0x02014B50);
        Append16(h, zip64_ ? 45 : 20);
        Append16(h, zip64_ ? 45 : 20);
        Append16(h, 0);
        Append16(h, entry.method);
        Append32(h, 0);
        Append32(h, Crc(entry.content));
        Append32(h, Saturate(data.size()));
        Append32(h, Saturate(entry.content.size()));
        Append16(h, static_cast<std::uint32_t>(entry.name.size()));
        Append16(h, static_cast<std::uint32_t>(extra.size()));
        Append16(h, static_cast<std::uint32_t>(entry.comment.size()));
        Append16(h, 0);  // disk
        Append16(h, 0);  // internal attributes
        Append32(h, 0);  // external attributes
        Append32(h, Saturate(localOffset));
        // The fixed part is 46 bytes long, so the name begins at 46 and the extra data at 46 plus
        // the name's length.
        return h + entry.name + extra + entry.comment;
    }

    std::string Zip64EndRecord(std::uint64_t centralSize, std::uint64_t centralOffset) const {
        std::string r;
        Append32(r, 0x06064B50);
        // The record's own length leaves out the signature and this field: 56 bytes in all, less
        // 12, gives 44.
        Append64(r, 44);
        Append16(r, 45);
        Append16(r, 45);
        Append32(r, 0);
        Append32(r, 0);
        Append64(r, entries_.size());
        Append64(r, entries_.size());
        Append64(r, centralSize);
        Append64(r, centralOffset);
        return r;
    }

    static std::string Zip64Locator(std::uint64_t zip64End) {
        std::string r;
        Append32(r, 0x07064B50);
        // The first number is the disk holding the ZIP64 end record, the last one the total number
        // of disks. With its signature and offset the locator is 20 bytes long.
        Append32(r, 0);
        Append64(r, zip64End);
        Append32(r, 1);
        return r;
    }

    std::string EndRecord(std::uint64_t centralSize, std::uint64_t centralOffset) const {
        std::string r;
        Append32(r, 0x06054B50);
        Append16(r, 0);
        Append16(r, 0);
        // The entry counts are 16-bit fields, so their ZIP64 marker is 0xFFFF rather than the
        // 32-bit one from Saturate.
        Append16(r, zip64_ ? 0xFFFF : static_cast<std::uint32_t>(entries_.size()));
        Append16(r, zip64_ ? 0xFFFF : static_cast<std::uint32_t>(entries_.size()));
        Append32(r, Saturate(centralSize));
        Append32(r, Saturate(centralOffset));
        Append16(r, static_cast<std::uint32_t>(comment_.size()));
        return r + comment_;
    }

    std::vector<HandEntry> entries_;
    bool zip64_ = false;
    std::string prefix_;
    std::string comment_;
};

// ---- helpers ---------------------------------------------------------------------------

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Bytes that compress poorly, so deflated and stored sizes differ in interesting ways.
std::string Noise(std::size_t size, std::uint32_t seed = 1) {
    std::string out(size, '\0');
    for (char& c : out) {
        // The sequence depends only on the seed, with unsigned arithmetic wrapping at 32 bits. A
        // test can therefore call Noise again with the same arguments to get the expected content.
        seed = seed * 1103515245u + 12345u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        c = static_cast<char>(seed >> 24);
    }
    return out;
}

// The message of the Error that `action` throws, or "" when it throws none.
std::string ErrorOf(const std::function<void()>& action) {
    // Only Error is caught. Any other exception passes through and fails the test, so it cannot be
    // mistaken for an expected message.
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

// Gives each test its own temporary directory and a reader that starts out unopened. Within one
// test the reader is reused across cases, which also checks that Open replaces whatever state the
// previous case left.
class ZipReaderTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name = "install.jar") const { return dir_ / name; }

    // The default name is the same on each call, so a loop over cases overwrites the previous
    // archive. It is also the name that the expected messages begin with.
    std::string WriteArchive(const std::string& bytes, const std::string& name = "install.jar") const {
        test::WriteFile(Path(name), bytes);
        return Path(name);
    }

    // Opens `bytes` as an archive and returns what Open threw ("" for nothing).
    std::string OpenError(const std::string& bytes) {
        // The reader keeps its state after this returns, so callers can go on to check IsOpen and
        // Extract.
        std::string path = WriteArchive(bytes);
        return ErrorOf([&] { reader_.Open(path); });
    }

    // Declared before the reader, so the reader is destroyed first, while the directory object
    // still exists.
    test::TempDir dir_;
    ZipReader reader_;
};

// ---- opening ---------------------------------------------------------------------------

TEST_F(ZipReaderTest, NoFileOrADirectoryLeavesTheReaderClosedAndExtractReportsIt) {
    // This regular file also serves as a directory in one of the paths below, which makes that
    // path impossible to resolve.
    test::WriteFile(Path("plain.txt"), "x");
    ASSERT_TRUE(std::filesystem::create_directory(Path("folder")));
    for (const std::string& path :
         {Path("missing.jar"), Path("folder"), Path("plain.txt") + "/install.jar", std::string()}) {
        SCOPED_TRACE(path);
        // Open stays silent for a path that yields no file; the caller learns of it from IsOpen or
        // from the first Extract.
        EXPECT_EQ(ErrorOf([&] { reader_.Open(path); }), "");
        EXPECT_FALSE(reader_.IsOpen());
        EXPECT_EQ(ErrorOf([&] { reader_.Extract("a.txt", kLimit); }), kNoArchive);
    }
}

TEST_F(ZipReaderTest, AnEmptyFileIsAnArchiveWithoutEntries) {
    reader_.Open(WriteArchive(""));
    EXPECT_TRUE(reader_.IsOpen());
    // A name that is not found gives an empty string and no error, so the result cannot be told
    // apart from that of an empty entry.
    EXPECT_EQ(reader_.Extract("a.txt", kLimit), "");
    EXPECT_EQ(reader_.Extract("", kLimit), "");
}

TEST_F(ZipReaderTest, AFileWithoutAnEndRecordIsNoArchive) {
    // An archive comment can be at most 65535 bytes long. With 65536 spaces after it, the end
    // record lies one byte farther back than any valid one.
    std::string endRecordTooFarBack = HandZip().Add("a.txt", "A").Build() + std::string(65536, ' ');
    // An end record takes at least 22 bytes. Here only 14 remain from the signature to the end of
    // the file, 4 for the signature and 10 zeros.
    std::string signatureWithoutRoom = std::string(30, 'x') + "PK\x05\x06" + std::string(10, '\0');
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"text", "[ENT]\nTitle=Product\n"},
        {"one byte", "P"},
        {"21 zero bytes", std::string(21, '\0')},
        {"a JPEG header", "\xFF\xD8\xFF\xE0" + std::string(200, '\0')},
        {"large noise", Noise(200000, 7)},
        {"end record more than 64 KiB before the end", endRecordTooFarBack},
        {"signature too close to the end for a whole record", signatureWithoutRoom},
        {"archive cut before its end record", HandZip().Add("a.txt", Noise(500)).Build().substr(0, 400)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // The previous case's state must not leak through: after a failed Open the reader is
        // closed and Extract answers as if no archive had been opened.
        EXPECT_EQ(OpenError(bytes), kNotZip);
        EXPECT_FALSE(reader_.IsOpen());
        EXPECT_EQ(ErrorOf([&] { reader_.Extract("a.txt", kLimit); }), kNoArchive);
    }
}

// A recognised archive whose directory cannot be read fails in Open with a message of its
// own, starting with the file's name, and leaves the reader closed.
TEST_F(ZipReaderTest, ADamagedDirectoryFailsInOpenSayingWhatIsWrong) {
    Layout at;
    const std::string good = HandZip().Add("a.txt", "alpha").Add("b.txt", "beta").Build(&at);
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* message;
    };
    // Most cases patch one field of an otherwise good archive. For the count of 40, two entries
    // with five-letter names make a directory of 2 * (46 + 5) = 102 bytes, while 40 headers need
    // at least 40 * 46 = 1840. Cutting ten bytes off the front leaves the recorded offset ten
    // bytes too large, so the directory would run past the start of the end record.
    const std::vector<Case> cases = {
        {"directory offset past the end of the file",
         [&](std::string& b) { Put32(b, at.end + end::kCentralOffset, 0x7FFFFFF0); },
         "the central directory lies outside the file"},
        {"directory larger than the file", [&](std::string& b) { Put32(b, at.end + end::kCentralSize, 0xFFFFF); },
         "the central directory lies outside the file"},
        {"front of the file cut off", [&](std::string& b) { b.erase(0, 10); },
         "the central directory lies outside the file"},
        {"more entries than the directory can hold", [&](std::string& b) { Put16(b, at.end + end::kEntries, 40); },
         "the central directory is too small for its 40 entries"},
        {"second header without signature", [&](std::string& b) { Put32(b, at.central[1] + central::kSignature, 0); },
         "the central directory is damaged at entry 2 of 2 (no header signature)"},
        {"first header without signature", [&](std::string& b) { Put32(b, at.central[0] + central::kSignature, 0); },
         "no central directory at offset"},
        {"name running past the directory",
         [&](std::string& b) { Put16(b, at.central[1] + central::kNameLength, 200); },
         "the central directory ends in the middle of entry 2 of 2"},
        {"archive split over several disks", [&](std::string& b) { Put16(b, at.end + end::kDisk, 1); },
         "split over several files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy, so damage does not add up.
        std::string bytes = good;
        c.damage(bytes);
        std::string error = OpenError(bytes);
        // rfind with position 0 can match only at the very start, so this checks the prefix.
        EXPECT_EQ(error.rfind("install.jar: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_FALSE(reader_.IsOpen());
        EXPECT_EQ(ErrorOf([&] { reader_.Extract("a.txt", kLimit); }), kNoArchive);
    }
}

// ---- contents --------------------------------------------------------------------------

TEST_F(ZipReaderTest, ReturnsTheBytesOfStoredAndDeflatedEntriesWrittenByLibzip) {
    // The entry big.txt is 16 * 65536 = 1,048,576 bytes long, exactly kLimit, so an entry that
    // just reaches the limit must still be returned. Contents with zero bytes and empty entries in
    // both methods are covered too.
    const std::vector<test::ZipEntry> entries = {
        {"stored.txt", "stored text\r\n", true},
        {"deflated.txt", Repeat("deflated text ", 500), false},
        {"empty-stored", "", true},
        {"empty-deflated", "", false},
        {"binary.bin", std::string("\0\x01\xFF\0zip", 7), false},
        {"noise.bin", Noise(300000), false},
        {"big.txt", Repeat("0123456789abcdef", 1 << 16), false},
    };
    test::WriteZip(Path(), entries);
    reader_.Open(Path());
    for (const test::ZipEntry& entry : entries) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(reader_.Extract(entry.name, kLimit), entry.bytes);
    }
}

TEST_F(ZipReaderTest, ReadsArchivesWithBytesBeforeThemOrACommentAfterThem) {
    // The signature inside the comment starts a complete but false end record: 16 zero bytes, then
    // a comment length of 0x50 = 80, although only the 5 bytes of " here" follow. Searching
    // backwards meets it first, and the reader must still settle on the true record before it. In
    // the last case the ZIP64 offsets also leave out the stub.
    const std::vector<std::pair<const char*, HandZip>> cases = {
        {"self-extracting stub before the archive", HandZip().Prefix("#!/bin/sh\nexit 0\n" + Noise(3000))},
        {"comment holding a whole end record of no entries",
         HandZip().Comment("see PK\x05\x06"s + std::string(16, '\0') + "\x50\x00 here"s)},
        {"comment of the greatest length", HandZip().Comment(std::string(65535, 'c'))},
        {"ZIP64 with a stub before it", HandZip().Zip64().Prefix(Noise(1000))},
    };
    // Copied by value on purpose, since Add changes the writer.
    for (auto [what, zip] : cases) {
        SCOPED_TRACE(what);
        reader_.Open(WriteArchive(zip.Add("first.txt", "one", 0).Add("second.txt", Repeat("two", 99)).Build()));
        EXPECT_EQ(reader_.Extract("first.txt", kLimit), "one");
        EXPECT_EQ(reader_.Extract("second.txt", kLimit), Repeat("two", 99));
    }
}

TEST_F(ZipReaderTest, ReadsZip64RecordsAndExtraFields) {
    Layout at;
    std::string bytes =
        HandZip().Zip64().Add("stored.bin", Noise(5000), 0).Add("deflated.txt", Repeat("zip64 ", 1000)).Build(&at);
    // Makes sure that the writer really produced markers: the two neighbouring 32-bit sizes must
    // be 0xFF throughout. Without this the test could pass on plain 32-bit fields.
    ASSERT_EQ(bytes.substr(at.central[1] + central::kCompressedSize, 8), std::string(8, '\xFF'));
    reader_.Open(WriteArchive(bytes));
    EXPECT_EQ(reader_.Extract("stored.bin", kLimit), Noise(5000));
    EXPECT_EQ(reader_.Extract("DEFLATED.TXT", kLimit), Repeat("zip64 ", 1000));
}

TEST_F(ZipReaderTest, Zip64DamageIsReported) {
    Layout at;
    const std::string good = HandZip().Zip64().Add("a.txt", "alpha").Build(&at);
    // Counting back from the classic end record, the locator takes 20 bytes and the ZIP64 end
    // record 56.
    const std::size_t zip64End = at.end - 20 - 56;

    std::string lostRecord = good;
    lostRecord.replace(zip64End, 4, "XXXX");
    EXPECT_NE(OpenError(lostRecord).find("the ZIP64 end record named by its locator is missing"), std::string::npos);

    std::string lostExtra = good;
    // The extra data starts after the 46 fixed bytes and the 5 letters of "a.txt".
    Put16(lostExtra, at.central[0] + 46 + 5, 0x9999);  // the extra block's id no longer says ZIP64
    // Open succeeds here, because a bad extra field belongs to one entry and is reported only when
    // that entry is extracted.
    reader_.Open(WriteArchive(lostExtra));
    EXPECT_EQ(ErrorOf([&] { reader_.Extract("a.txt", kLimit); }),
              "install.jar: entry \"a.txt\" has sizes or an offset marked as ZIP64 but no valid ZIP64 extra field");
}

// ---- finding entries -------------------------------------------------------------------

TEST_F(ZipReaderTest, FindsNamesIgnoringTheCaseOfAsciiLettersOnly) {
    // Slash and backslash count as different characters, so the second name is found only with
    // backslashes. In the third, the ASCII letters fold while the byte 0xC4 must match exactly.
    const std::vector<std::string> stored = {
        "COM/ZELMONT/LAUNCHER_WINDOWS.PROPERTIES",
        "com\\zelmont\\back.properties",
        "\xC4nderung.txt",  // 0xC4 is a capital letter in code page 1252, but not in ASCII
        "at@sign",
        "bracket[",
        "exact.txt",
    };
    struct Case {
        std::string requested;
        std::string found;  // the stored name expected, "" for none
    };
    // Names are compared over their full length: one character less, a trailing space or a
    // trailing zero byte must each prevent a match. The zero byte would go unnoticed if the
    // request were treated as a C string.
    const std::vector<Case> cases = {
        {"com/zelmont/launcher_windows.properties", stored[0]},
        {"Com/Zelmont/Launcher_Windows.Properties", stored[0]},
        {"com/zelmont/back.properties", ""},
        {"COM\\ZELMONT\\BACK.PROPERTIES", stored[1]},
        {"\xC4nderung.txt", stored[2]},
        {"\xC4NDERUNG.TXT", stored[2]},
        {"\xE4nderung.txt", ""},
        {"at`sign", ""},  // '@' and '`' differ by 0x20 but are no letters
        {"AT@SIGN", stored[3]},
        {"bracket{", ""},  // '[' and '{' likewise
        {"exact.tx", ""},
        {"exact.txt ", ""},
        {"exact.txt\0"s, ""},
        {"", ""},
    };
    std::vector<test::ZipEntry> entries;
    // The content repeats the name, so the result shows which entry was picked.
    for (const std::string& name : stored) entries.push_back({name, "content of " + name, false});
    test::WriteZip(Path(), entries);
    reader_.Open(Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(reader_.Extract(c.requested, kLimit), c.found.empty() ? "" : "content of " + c.found);
    }
}

TEST_F(ZipReaderTest, TheLastMatchingEntryOfTheDirectoryWins) {
    test::WriteZip(Path("cases.jar"), {{"Config.txt", "first"}, {"other", "x"}, {"CONFIG.TXT", "second"}});
    reader_.Open(Path("cases.jar"));
    EXPECT_EQ(reader_.Extract("config.txt", kLimit), "second");
    // Even an exact match in spelling loses to a later entry that differs only in case. A lookup
    // that stopped at the first or the exact match would return "first".
    EXPECT_EQ(reader_.Extract("Config.txt", kLimit), "second");

    // The two entries use different methods, so the method must come from the same directory
    // record as the data.
    reader_.Open(WriteArchive(HandZip().Add("same", "one").Add("same", "two", 0).Add("x", "y").Build()));
    EXPECT_EQ(reader_.Extract("same", kLimit), "two");
}

// The directory is read in pieces: headers that straddle two pieces, or are larger than one,
// must be found like any other.
TEST_F(ZipReaderTest, FindsEntriesAnywhereInALargeDirectory) {
    // 65534 + 1 = 65535 characters, the longest name a 16-bit length can describe. Only the last
    // character is not an "n", so a wrong request can differ at the very end.
    const std::string longestName = std::string(65534, 'n') + "!";
    HandZip zip;
    auto nameOf = [](int i) {
        return "com/zelmont/integration/classes/package" + std::to_string(i % 7) + "/Class" + std::to_string(i) +
               ".class";
    };
    for (int i = 0; i < 3000; ++i) {
        zip.Add(nameOf(i), "class " + std::to_string(i), i % 2 ? 8 : 0);
        // This header takes 46 + 15 + 65535 + 65535 = 131,131 bytes: the fixed part, the name, the
        // extra data and the comment.
        if (i == 1200) zip.AddPadded("huge-header.txt", "padded", 65531, std::string(65535, 'c'));
        if (i == 1201) zip.AddPadded("big-comment.txt", "commented", 10, std::string(40000, 'c'));
        if (i == 1500) zip.AddPadded(longestName, "long name", 65531, "");
    }
    Layout at;
    std::string bytes = zip.Build(&at);
    // 65557 is 65535 + 22, the longest stretch that an end record and its comment can fill. The
    // directory must be more than four times that, or the test would not reach far enough beyond
    // the end of the file.
    ASSERT_GT(bytes.size() - at.centralStart, 4u * 65557);
    reader_.Open(WriteArchive(bytes));
    // Includes the first and last entries and the direct neighbours of the oversized headers,
    // where a wrong step past a header would show.
    for (int i : {0, 1, 617, 618, 1199, 1200, 1201, 2047, 2048, 2998, 2999}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reader_.Extract(nameOf(i), kLimit), "class " + std::to_string(i));
    }
    EXPECT_EQ(reader_.Extract("HUGE-HEADER.TXT", kLimit), "padded");
    EXPECT_EQ(reader_.Extract("big-comment.txt", kLimit), "commented");
    EXPECT_EQ(reader_.Extract(std::string(65534, 'N') + "!", kLimit), "long name");
    // Differs from the stored name in the last character only, so a comparison that stops early
    // would wrongly find it.
    EXPECT_EQ(reader_.Extract(std::string(65534, 'N') + "?", kLimit), "");
    EXPECT_EQ(reader_.Extract(nameOf(3000), kLimit), "");
}

// ---- damaged entries -------------------------------------------------------------------

// A damaged entry fails only its own extraction, with a message naming it; the archive stays
// open and its other entries stay readable.
TEST_F(ZipReaderTest, ADamagedEntryFailsWithAMessageNamingIt) {
    Layout at;
    // 16 characters times 64 gives 1024 bytes, the number that the expected messages below are
    // built on.
    const std::string content = Repeat("properties text ", 64);
    const std::string good =
        HandZip().Add("ok.txt", "fine", 0).Add("bad.txt", content).Add("raw.txt", content, 0).Build(&at);
    const std::size_t bad = 1, raw = 2;
    const std::size_t deflatedSize = RawDeflate(content).size();
    struct Case {
        const char* what;
        const char* entry;
        std::function<void(std::string&)> damage;
        const char* message;
    };
    // Sizes, method, flags and CRC are patched in the central header alone, and those values
    // decide the outcome. The offset 0xFFFFFF00 stays below the ZIP64 marker 0xFFFFFFFF, so it is
    // taken as a real offset. The declared size 0x000FFFF0 is 1,048,560, just under kLimit, so the
    // size limit lets it pass and the check against the compressed size has to refuse it.
    const std::vector<Case> cases = {
        {"local header without signature", "bad.txt", [&](std::string& b) { b[at.local[bad]] = 'X'; },
         "has a damaged local header (no signature at offset"},
        {"local header past the end of the file", "bad.txt",
         [&](std::string& b) { Put32(b, at.central[bad] + central::kLocalOffset, 0xFFFFFF00); },
         "has its local header past the end of the file"},
        {"local extra field running past the end", "bad.txt",
         [&](std::string& b) { Put16(b, at.local[bad] + local::kExtraLength, 0xFFFF); },
         "runs past the end of the file"},
        {"local name running past the end", "raw.txt",
         [&](std::string& b) { Put16(b, at.local[raw] + local::kNameLength, 0xFFFF); },
         "runs past the end of the file"},
        {"compressed size past the end", "bad.txt",
         [&](std::string& b) { Put32(b, at.central[bad] + central::kCompressedSize, 0x7FFFFFFF); },
         "runs past the end of the file"},
        {"CRC mismatch", "bad.txt", [&](std::string& b) { Put32(b, at.central[bad] + central::kCrc, 0x12345678); },
         "fails its CRC-32 check (recorded 12345678, data gives"},
        {"stored data changed", "raw.txt", [&](std::string& b) { b[at.data[raw] + 3] ^= 1; }, "fails its CRC-32 check"},
        {"corrupt deflate data", "bad.txt", [&](std::string& b) { b[at.data[bad]] = '\x07'; },  // block type 3
         "has corrupt deflate data (invalid block type)"},
        {"deflate data cut short", "bad.txt",
         [&](std::string& b) {
             // Only the recorded length is halved; the file still holds the full data. The reader
             // must stop at the recorded length instead of reading on into the bytes behind it.
             Put32(b, at.central[bad] + central::kCompressedSize, static_cast<std::uint32_t>(deflatedSize / 2));
         },
         "has deflate data that ends before its end mark"},
        {"declared size larger than the data", "bad.txt",
         [&](std::string& b) {
             Put32(b, at.central[bad] + central::kSize, static_cast<std::uint32_t>(content.size() + 1));
         },
         "inflates to 1024 bytes instead of its declared 1025"},
        {"declared size smaller than the data", "bad.txt",
         [&](std::string& b) {
             // The data itself is intact and inflates to 1024 bytes, one more than declared.
             // Output must stop at the declared size, not at the end of the stream.
             Put32(b, at.central[bad] + central::kSize, static_cast<std::uint32_t>(content.size() - 1));
         },
         "inflates to more than its declared size of 1023 bytes"},
        {"declared size beyond what deflate can produce", "bad.txt",
         [&](std::string& b) { Put32(b, at.central[bad] + central::kSize, 0x000FFFF0); },
         "more than deflate can produce"},
        {"unsupported method", "bad.txt", [&](std::string& b) { Put16(b, at.central[bad] + central::kMethod, 12); },
         "is compressed with method 12; only stored (0) and deflated (8) entries can be read"},
        {"encrypted", "bad.txt", [&](std::string& b) { Put16(b, at.central[bad] + central::kFlags, 1); },
         "is encrypted, which is not supported"},
        {"stored with differing sizes", "raw.txt",
         [&](std::string& b) { Put32(b, at.central[raw] + central::kSize, 5); },
         "is stored, but its stored size (1024) differs from its size (5)"},
        {"ZIP64 size without its extra field", "bad.txt",
         [&](std::string& b) { Put32(b, at.central[bad] + central::kSize, 0xFFFFFFFF); },
         "marked as ZIP64 but no valid ZIP64 extra field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        c.damage(bytes);
        // Not wrapped in ErrorOf: an exception here would fail the test, because damage to one
        // entry must not keep the archive from opening.
        reader_.Open(WriteArchive(bytes));
        std::string error = ErrorOf([&] { reader_.Extract(c.entry, kLimit); });
        EXPECT_EQ(error.rfind("install.jar: entry \"" + std::string(c.entry) + "\" ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(reader_.IsOpen());
        // Read after the failure, from the same open reader, to show that the failed extraction
        // left it usable.
        EXPECT_EQ(reader_.Extract("ok.txt", kLimit), "fine");
    }
}

TEST_F(ZipReaderTest, ANameInAMessageShowsControlBytesAsQuestionMarks) {
    Layout at;
    std::string bytes = HandZip().Add("bad\n\x01name", "x").Build(&at);
    // An unsupported method is simply a way to provoke a message that quotes the name.
    Put16(bytes, at.central[0] + central::kMethod, 14);
    reader_.Open(WriteArchive(bytes));
    // The request is in capitals, but the message shows the name as stored in the directory.
    EXPECT_EQ(ErrorOf([&] { reader_.Extract("BAD\n\x01NAME", kLimit); }),
              "install.jar: entry \"bad??name\" is compressed with method 14; only stored (0) and deflated (8) "
              "entries can be read");
}

// The declared size is checked against the kind's limit before anything else of the entry
// is read or allocated: the local header is damaged here too, and the limit speaks first.
TEST_F(ZipReaderTest, AnEntryLargerThanItsKindsLimitIsRefusedNamingEntryAndLimit) {
    const EntryLimit small{4096, "a small thing"};
    const std::string limitText = "more than the 4096 bytes allowed for a small thing";
    struct Case {
        const char* what;
        bool zip64;
        std::uint16_t method;
        std::uint64_t declared;
    };
    // Sizes of 4097 against a limit of 4096 pin down the exact boundary. The last one, 10 * 2^30
    // bytes, does not fit in 32 bits and would slip through if it were shortened before the
    // comparison.
    const Case cases[] = {
        {"deflated, one byte over", false, 8, 4097},
        {"deflated, about 4 GiB", false, 8, 0xFFFFFF00},
        {"stored, one byte over", false, 0, 4097},
        {"ZIP64, 10 GiB", true, 8, 10ull << 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout at;
        HandZip zip;
        if (c.zip64) zip.Zip64();
        std::string bytes = zip.Add("big.bin", Noise(4096), c.method).Build(&at);
        if (c.zip64) {
            // Skips the 46 fixed bytes, the 7 letters of the name and the 4 bytes of block id and
            // length, 57 in all. The uncompressed size is the first value in the block.
            const std::size_t zip64Size = at.central[0] + 46 + std::string("big.bin").size() + 4;
            for (int i = 0; i < 8; ++i) bytes[zip64Size + i] = static_cast<char>(c.declared >> (8 * i));
        } else {
            Put32(bytes, at.central[0] + central::kSize, static_cast<std::uint32_t>(c.declared));
            // A stored entry must have equal sizes. Changing both keeps a mismatch between them
            // from being a second fault in the entry.
            if (c.method == 0)
                Put32(bytes, at.central[0] + central::kCompressedSize, static_cast<std::uint32_t>(c.declared));
        }
        bytes[at.local[0]] = 'X';
        reader_.Open(WriteArchive(bytes));
        EXPECT_EQ(ErrorOf([&] { reader_.Extract("big.bin", small); }),
                  "install.jar: entry \"big.bin\" is " + std::to_string(c.declared) + " bytes long, " + limitText);
    }
    // Counterpart to the refusals: exactly 4096 bytes are still allowed.
    reader_.Open(WriteArchive(HandZip().Add("fits.bin", Noise(4096)).Build()));
    EXPECT_EQ(reader_.Extract("fits.bin", small), Noise(4096));
}

// ---- entries read together -------------------------------------------------------------

// Held entries are served from the one read HoldEntries made: once their stored bytes change
// on disk, the held ones still give their content and the others fail their CRC check. A
// stretch longer than the limit is not held, nor is anything after ReleaseHeld.
TEST_F(ZipReaderTest, HeldEntriesAreReadInOneGoWhenTheyLieNearOneAnother) {
    // The filler entry gap.bin is as long as the whole limit, so a stretch from a.txt to far.txt
    // has to exceed it. Holding a.txt and c.txt serves b.txt as well, because it lies between
    // them.
    const std::uint64_t far = ZipReader::kMaxHeldStretch;
    struct Case {
        const char* what;
        std::vector<std::string> hold;
        std::vector<std::string> served;  // the rest fail
    } cases[] = {
        {"neighbours", {"A.txt", "b.txt"}, {"a.txt", "b.txt"}},
        {"a gap within the limit", {"a.txt", "c.txt"}, {"a.txt", "b.txt", "c.txt"}},
        {"missing names pass", {"none.txt", "b.txt"}, {"b.txt"}},
        {"a stretch beyond the limit", {"a.txt", "far.txt"}, {}},
        {"nothing present", {"none.txt"}, {}},
    };
    for (const Case& c : cases) {
        Layout layout;
        // The entries are stored uncompressed, so a changed byte on disk changes the content
        // directly and the CRC check notices it.
        const std::string bytes = HandZip()
                                      .Add("a.txt", "first entry", 0)
                                      .Add("b.txt", "second entry", 0)
                                      .Add("pad.bin", Noise(4096), 0)
                                      .Add("c.txt", "third entry", 0)
                                      .Add("gap.bin", Noise(static_cast<std::size_t>(far)), 0)
                                      .Add("far.txt", "fourth entry", 0)
                                      .Build(&layout);
        const std::string path = WriteArchive(bytes);
        reader_.Open(path);
        // Must come before the file is rewritten, since it is this call that reads the original
        // bytes.
        reader_.HoldEntries(c.hold);
        std::string changed = bytes;
        // Indexes of a.txt, b.txt, c.txt and far.txt in the order added; 2 and 4 are the fillers.
        // One flipped bit in the first data byte of each is enough for a CRC mismatch.
        for (std::size_t i : {0, 1, 3, 5}) changed[layout.data[i]] ^= 0x20;
        test::WriteFile(path, changed);
        for (const char* name : {"a.txt", "b.txt", "c.txt", "far.txt"}) {
            // An entry counts as served when Extract throws nothing, which with the changed file
            // is possible only from the held bytes.
            const bool served = std::find(c.served.begin(), c.served.end(), name) != c.served.end();
            EXPECT_EQ(ErrorOf([&] { reader_.Extract(name, kLimit); }).empty(), served) << c.what << ": " << name;
        }
        reader_.ReleaseHeld();
        // After the release even a previously held entry is read from the changed file and fails.
        EXPECT_FALSE(ErrorOf([&] { reader_.Extract("a.txt", kLimit); }).empty()) << c.what;
    }
    reader_.Close();
    EXPECT_EQ(ErrorOf([&] { reader_.HoldEntries({"a.txt"}); }), kNoArchive);
}

// ---- life cycle ------------------------------------------------------------------------

TEST_F(ZipReaderTest, OpeningAgainReplacesTheArchiveAndCloseEndsIt) {
    test::WriteZip(Path("first.jar"), {{"one.txt", "1"}});
    test::WriteZip(Path("second.jar"), {{"two.txt", "2"}});
    reader_.Open(Path("first.jar"));
    EXPECT_EQ(reader_.Extract("one.txt", kLimit), "1");

    reader_.Open(Path("second.jar"));
    // The first archive's entry is no longer found, and that is no error, because an archive is
    // open.
    EXPECT_EQ(reader_.Extract("one.txt", kLimit), "");
    EXPECT_EQ(reader_.Extract("two.txt", kLimit), "2");

    // Opening a missing file closes the current archive too, rather than leaving the old one in
    // use.
    reader_.Open(Path("missing.jar"));
    EXPECT_FALSE(reader_.IsOpen());
    EXPECT_EQ(ErrorOf([&] { reader_.Extract("two.txt", kLimit); }), kNoArchive);

    // Opened again so that there is an archive to lose when the next Open fails with an error.
    reader_.Open(Path("first.jar"));
    EXPECT_EQ(OpenError("not an archive"), kNotZip);
    EXPECT_EQ(ErrorOf([&] { reader_.Extract("one.txt", kLimit); }), kNoArchive);

    reader_.Open(Path("second.jar"));
    reader_.Close();
    EXPECT_FALSE(reader_.IsOpen());
    EXPECT_EQ(ErrorOf([&] { reader_.Extract("two.txt", kLimit); }), kNoArchive);
    // Closing a reader that is already closed must pass without an exception.
    reader_.Close();
}

}  // namespace
}  // namespace autorun
