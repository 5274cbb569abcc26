/*
 * Walks a directory tree and writes its files as deflated ZIP entries, followed by the central
 * directory and the end record. PackDirectory drives it: FilesUnder lists the files, WriteArchive
 * streams them through DeflateFile, and the finished file is renamed into place. An Entry gathers
 * a file's name, offset, CRC and sizes on the way, because the central directory repeats them
 * after the data. The records are the classic 32-bit ones, so going over a limit is reported as an
 * error.
 */
#include "platform/zip/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/error.h"

// A small ZIP writer over zlib's deflate. The authoring tool shares its start-up path with
// `autorun-disc config`, which must start as fast as `unzip -p`: a general archive library
// (and the crypto library it pulls in) would cost more to load than the whole configuration
// takes to read.

namespace autorun {

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndOfCentralDirectorySignature = 0x06054B50;
constexpr std::uint16_t kVersionNeeded = 20;  // deflate
constexpr std::uint16_t kMethodDeflate = 8;
constexpr std::uint64_t kMaxClassicValue = 0xFFFFFFFFu;
constexpr std::size_t kMaxClassicEntries = 0xFFFF;
// A DOS date holds the years since 1980 from bit 9, the month from bit 5 and the day below, which
// gives 33 here. The files' own timestamps do not affect the archive.
constexpr std::uint16_t kDosDate1980January1 = (0 << 9) | (1 << 5) | 1;

struct Entry {
    std::string name;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
};

class LittleEndian {
public:
    LittleEndian& u16(std::uint16_t v) { return put(v, 2); }
    LittleEndian& u32(std::uint32_t v) { return put(v, 4); }
    LittleEndian& bytes(const std::string& s) {
        out_ += s;
        return *this;
    }
    const std::string& str() const { return out_; }

private:
    LittleEndian& put(std::uint64_t v, int count) {
        // The lowest byte goes first, whatever the machine's byte order: 0x04034B50 becomes 50 4B
        // 03 04.
        for (int i = 0; i < count; ++i) out_ += static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    std::string out_;
};

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) throw Error(root.string() + " is not a directory");
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) files.push_back(it->path().lexically_relative(root));
    }
    if (ec) throw Error("cannot read " + root.string() + ": " + ec.message());
    // Directory order differs between file systems; sorting makes the entry order depend on the
    // names alone.
    std::sort(files.begin(), files.end());
    return files;
}

// Builds 30 fixed bytes and the name. The length does not depend on the CRC or sizes, which lets
// WriteArchive put the final header exactly over the first one.
std::string LocalHeader(const Entry& entry) {
    LittleEndian h;
    h.u32(kLocalHeaderSignature).u16(kVersionNeeded).u16(0).u16(kMethodDeflate).u16(0).u16(kDosDate1980January1);
    h.u32(entry.crc).u32(static_cast<std::uint32_t>(entry.compressedSize)).u32(static_cast<std::uint32_t>(entry.size));
    h.u16(static_cast<std::uint16_t>(entry.name.size())).u16(0).bytes(entry.name);
    return h.str();
}

std::string CentralHeader(const Entry& entry) {
    LittleEndian h;
    h.u32(kCentralHeaderSignature).u16(kVersionNeeded).u16(kVersionNeeded).u16(0).u16(kMethodDeflate);
    h.u16(0).u16(kDosDate1980January1).u32(entry.crc);
    h.u32(static_cast<std::uint32_t>(entry.compressedSize)).u32(static_cast<std::uint32_t>(entry.size));
    h.u16(static_cast<std::uint16_t>(entry.name.size())).u16(0).u16(0).u16(0).u16(0).u32(0);
    h.u32(static_cast<std::uint32_t>(entry.offset)).bytes(entry.name);
    return h.str();
}

// Deflates one file into `out`, filling in its CRC and sizes.
void DeflateFile(const std::string& path, Entry& entry, std::ofstream& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("cannot read " + path);
    z_stream stream{};
    // Negative window bits make zlib write a raw deflate stream without its own header and
    // checksum, as ZIP requires; the CRC is computed separately below.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw Error("cannot start compressing " + path);
    }
    std::vector<char> input(1 << 16), output(1 << 16);
    int flush = Z_NO_FLUSH;
    do {
        in.read(input.data(), static_cast<std::streamsize>(input.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (in.bad()) break;
        entry.crc = static_cast<std::uint32_t>(crc32(entry.crc, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(got)));
        entry.size += got;
        // End of file shows when a read comes up short. A file of exactly 65536 bytes fills the
        // first read without it, so a second read yields 0 bytes and that round finishes the
        // stream.
        flush = in.eof() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = static_cast<uInt>(got);
        // A full output buffer means deflate may hold more, so it is called again with the buffer
        // emptied. Once room is left over, the input has been taken and its buffer can be reused.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = static_cast<uInt>(output.size());
            deflate(&stream, flush);
            const std::size_t produced = output.size() - stream.avail_out;
            out.write(output.data(), static_cast<std::streamsize>(produced));
            entry.compressedSize += produced;
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    // Reached after a read error too, since the loop breaks instead of throwing; zlib's memory is
    // freed before the Error goes out.
    deflateEnd(&stream);
    if (in.bad()) throw Error("cannot read " + path);
}

void CheckClassicLimits(const Entry& entry) {
    if (entry.size > kMaxClassicValue || entry.compressedSize > kMaxClassicValue || entry.offset > kMaxClassicValue) {
        throw Error(entry.name + ": archives beyond 4 GB are not written by this tool");
    }
}

void WriteArchive(const std::string& sourceDirectory, const std::vector<std::filesystem::path>& files,
                  const std::string& archivePath) {
    if (files.size() > kMaxClassicEntries) throw Error("more than 65,535 files are not written by this tool");
    std::ofstream out(archivePath, std::ios::binary | std::ios::trunc);
    if (!out) throw Error("cannot create " + archivePath);
    std::vector<Entry> entries;
    for (const auto& relative : files) {
        Entry entry;
        entry.name = relative.generic_string();
        if (entry.name.size() > 0xFFFF) throw Error(entry.name.substr(0, 80) + "...: name too long");
        entry.offset = static_cast<std::uint64_t>(out.tellp());
        out << LocalHeader(entry);  // sizes and CRC are filled in once known
        DeflateFile((std::filesystem::path(sourceDirectory) / relative).string(), entry, out);
        // Must come before the header is rewritten, because LocalHeader casts the sizes to 32
        // bits: 4294967296 would be stored as 0.
        CheckClassicLimits(entry);
        const auto end = out.tellp();
        out.seekp(static_cast<std::streamoff>(entry.offset));
        out << LocalHeader(entry);
        out.seekp(end);
        entries.push_back(entry);
    }
    const auto directoryOffset = static_cast<std::uint64_t>(out.tellp());
    for (const Entry& entry : entries) out << CentralHeader(entry);
    const auto directorySize = static_cast<std::uint64_t>(out.tellp()) - directoryOffset;
    // The offsets checked so far belong to the entries; the directory itself can still cross the
    // limit. With the sum in range, both casts to 32 bits below are exact.
    if (directoryOffset + directorySize > kMaxClassicValue) throw Error("archives beyond 4 GB are not written by this tool");
    LittleEndian end;
    end.u32(kEndOfCentralDirectorySignature).u16(0).u16(0);
    end.u16(static_cast<std::uint16_t>(entries.size())).u16(static_cast<std::uint16_t>(entries.size()));
    end.u32(static_cast<std::uint32_t>(directorySize)).u32(static_cast<std::uint32_t>(directoryOffset)).u16(0);
    out << end.str();
    // Closing flushes what is still buffered, so a full disk may show up only now; the stream is
    // tested afterwards.
    out.close();
    if (!out) throw Error("cannot write " + archivePath);
}

}  // namespace

std::size_t PackDirectory(const std::string& sourceDirectory, const std::string& archivePath) {
    const auto files = FilesUnder(sourceDirectory);
    const auto target = std::filesystem::path(archivePath);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Written beside the target and renamed at the end: a failed pack leaves the old archive.
    const std::string temporary = archivePath + ".partial";
    try {
        WriteArchive(sourceDirectory, files, temporary);
    } catch (...) {
        // Uses the error code overload so that a failed removal cannot replace the exception being
        // passed on.
        std::filesystem::remove(temporary, ec);
        throw;
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) throw Error("cannot write " + archivePath + ": " + ec.message());
    return files.size();
}

}  // namespace autorun
