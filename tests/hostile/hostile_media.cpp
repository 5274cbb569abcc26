/*
 * Builds test media byte by byte: ZIP archives whose headers need not agree with their data,
 * sparse files, a properties text and JPEGs. An archive starts as RawEntry values; WriteArchive
 * puts a local header before each entry's data, gathers the matching central headers, and closes
 * with the directory and end records. JPEGs come out of libjpeg in memory, one row callback at a
 * time, and FlatJpeg may then splice extra scans into the finished bytes. Archives and pictures
 * are assembled whole in memory, and a failed file write is reported by throwing.
 */
#include "hostile_media.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace autorun::hostile {

namespace {

// Keeps the low 16 bits, low byte first, whatever the host's byte order: 0x12345 becomes 45 23.
// The wider writers split their value and emit the low half first, which gives the little-endian
// fields ZIP demands.
void Append16(std::string& out, std::uint32_t value) {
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

// Raw deflate of `input`, flushed with `flush` (Z_FINISH ends the stream).
std::string Deflate(const std::string& input, int flush) {
    z_stream z{};
    // Negative window bits ask for raw deflate, without zlib's header and checksum, which is what
    // ZIP method 8 stores.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
    // One deflate call has to take the whole input, so the buffer is sized for the worst case,
    // with room left for a flush marker.
    std::string out(deflateBound(&z, input.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = static_cast<uInt>(input.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, flush);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// 0xFFFFFFFF in a 32-bit field sends the reader to the ZIP64 value. Clamping also keeps a large
// number from wrapping: 5 GiB would otherwise read as 1 GiB.
std::uint32_t Saturated(std::uint64_t value, bool zip64) {
    return zip64 || value >= 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<std::uint32_t>(value);
}

std::string Zip64Extra(const RawEntry& entry, std::uint64_t localOffset, bool central) {
    std::string extra;
    Append16(extra, 1);
    // The length covers only the values that follow: two of 8 bytes, or three when the central
    // header adds the offset. The inflated size comes first here, the reverse of the order in the
    // main header.
    Append16(extra, central ? 24 : 16);
    Append64(extra, entry.declared);
    Append64(extra, entry.data.size());
    if (central) Append64(extra, localOffset);
    return extra;
}

// Local and central headers share their middle fields, so one function writes both; the central
// one adds a version in front and the attributes and offset behind.
std::string Header(const RawEntry& entry, std::uint64_t localOffset, bool zip64, bool central) {
    const std::string extra = zip64 ? Zip64Extra(entry, localOffset, central) : std::string();
    std::string h;
    Append32(h, central ? 0x02014B50 : 0x04034B50);
    if (central) Append16(h, 45);
    Append16(h, 45);
    Append16(h, 0);
    Append16(h, entry.method);
    // Modification time and date, two 16-bit fields written as one.
    Append32(h, 0);
    Append32(h, entry.crc);
    // The stored size is the real one, so a reader can step over the data, while the inflated size
    // below is whatever the entry claims.
    Append32(h, Saturated(entry.data.size(), zip64));
    Append32(h, Saturated(entry.declared, zip64));
    // These two lengths must match the name and extra bytes appended at the end, or the reader
    // loses its place. A name has to fit 16 bits.
    Append16(h, static_cast<std::uint32_t>(entry.name.size()));
    Append16(h, static_cast<std::uint32_t>(extra.size()));
    if (central) {
        Append16(h, 0);  // comment
        Append16(h, 0);  // disk
        Append16(h, 0);  // internal attributes
        Append32(h, 0);  // external attributes
        Append32(h, Saturated(localOffset, zip64));
    }
    return h + entry.name + extra;
}

std::string EndRecords(std::uint64_t count, std::uint64_t directorySize, std::uint64_t directoryOffset, bool zip64) {
    std::string r;
    if (zip64) {
        // The ZIP64 end record directly follows the directory: with the directory at 1000 and 200
        // bytes long, the locator below points to 1200.
        const std::uint64_t zip64End = directoryOffset + directorySize;
        Append32(r, 0x06064B50);
        // Size of the rest of this record, without the signature and this field: 2 + 2 + 4 + 4 + 4
        // × 8 = 44.
        Append64(r, 44);
        Append16(r, 45);
        Append16(r, 45);
        Append32(r, 0);
        Append32(r, 0);
        Append64(r, count);
        Append64(r, count);
        Append64(r, directorySize);
        Append64(r, directoryOffset);
        Append32(r, 0x07064B50);
        Append32(r, 0);
        Append64(r, zip64End);
        Append32(r, 1);
    }
    Append32(r, 0x06054B50);
    Append16(r, 0);
    Append16(r, 0);
    // 0xFFFF defers to the ZIP64 count; without zip64 the count itself has to fit 16 bits.
    Append16(r, zip64 ? 0xFFFF : static_cast<std::uint32_t>(count));
    Append16(r, zip64 ? 0xFFFF : static_cast<std::uint32_t>(count));
    Append32(r, Saturated(directorySize, zip64));
    Append32(r, Saturated(directoryOffset, zip64));
    Append16(r, 0);
    return r;
}

}  // namespace

std::string WindowProperties(const std::string& extra) {
    std::string text =
        "[ENT]\r\nLauncherTitle=Hostile Medium\r\nTitle=Hostile\r\nImageSizeWidth=620\r\nImageSizeHeight=440\r\n"
        "MainImage=main.jpg\r\nSecondImage=second.jpg\r\nActionTotal=0\r\n"
        "Button1Text=About\r\nButton1Action=[DIALOG]About this medium\r\nAdditionalActionTitle=About\r\n";
    // Tops run from 150 for button 1 to 450 for button 11, in steps of 30.
    for (int i = 1; i <= 11; ++i) {
        const std::string n = std::to_string(i);
        text += "Button" + n + "Left=18\r\nButton" + n + "Top=" + std::to_string(120 + 30 * i) + "\r\nButton" + n +
                "Color=blue\r\n";
    }
    // The text ends with a line break inside [ENT], so extra lines land in that section.
    return text + extra;
}

RawEntry DeflatedEntry(const std::string& name, const std::string& text) {
    // Checksum and declared size are both taken from the text before compression, so this entry is
    // consistent.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
    return RawEntry{name, Deflate(text, Z_FINISH), text.size(), 8, crc};
}

RawEntry ZeroBombEntry(const std::string& name, std::uint64_t inflated, std::uint64_t declared) {
    constexpr std::uint64_t kPiece = 1 << 20;
    // A full flush makes each piece's compressed bytes independent of the ones before, so the
    // same bytes can be repeated; an empty final block ends the stream.
    const std::string piece = Deflate(std::string(kPiece, '\0'), Z_FULL_FLUSH);
    RawEntry entry{name, std::string(), declared, 8, 0};
    entry.data.reserve(piece.size() * (inflated / kPiece) + 2);
    // Rounds up to whole pieces: 1.5 MiB asked for gives two pieces, 2 MiB of zeros.
    for (std::uint64_t produced = 0; produced < inflated; produced += kPiece) entry.data += piece;
    entry.data += Deflate(std::string(), Z_FINISH);
    return entry;
}

void WriteArchive(const std::string& path, const std::vector<RawEntry>& entries, bool zip64) {
    std::string out;
    std::string directory;
    for (const RawEntry& entry : entries) {
        // Must be read before the header is appended, since the central header has to point at the
        // local header's first byte.
        const std::uint64_t localOffset = out.size();
        out += Header(entry, localOffset, zip64, false);
        out += entry.data;
        directory += Header(entry, localOffset, zip64, true);
    }
    const std::uint64_t directoryOffset = out.size();
    out += directory;
    out += EndRecords(entries.size(), directory.size(), directoryOffset, zip64);
    WriteTextFile(path, out);
}

void WriteSparseFile(const std::string& path, std::uint64_t size,
                     const std::vector<std::pair<std::uint64_t, std::string>>& pieces) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Extending by ftruncate leaves a hole that reads as zeros, without writing them.
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) throw std::runtime_error("cannot make " + path);
    for (const auto& [offset, bytes] : pieces) {
        // Offsets are absolute, so pieces may come in any order; a later one overwrites an
        // overlap. A short write counts as failure.
        if (pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) != static_cast<ssize_t>(bytes.size())) {
            close(fd);
            throw std::runtime_error("cannot write " + path);
        }
    }
    close(fd);
}

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

namespace {

// A JPEG of `components` samples a pixel (1 grey, 3 RGB, 4 CMYK), its rows filled by `fill`.
std::string EncodeJpeg(int width, int height, int components, bool progressive,
                       const std::function<void(int y, unsigned char* row)>& fill) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before the compressor is created, which already reports
    // through it. The standard handler exits the process on a fatal error, such as a width of
    // zero.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    // Defaults depend on the colour space set above, and the progressive script must come after
    // them because it replaces their scan layout.
    jpeg_set_defaults(&info);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * components);
    while (info.next_scanline < info.image_height) {
        fill(static_cast<int>(info.next_scanline), row.data());
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Pointer and size are final only after finishing. libjpeg allocated the buffer, so it is
    // copied and then released with free.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

}  // namespace

std::string PatternJpeg(int width, int height, int components, bool progressive) {
    const std::size_t length = static_cast<std::size_t>(width) * components;
    return EncodeJpeg(width, height, components, progressive, [length](int y, unsigned char* row) {
        // Counts samples, not pixels, and wraps at 256: in row 2 the first RGB pixel is 6, 11, 16.
        for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<unsigned char>(i * 5 + y * 3);
    });
}

std::string FlatJpeg(int width, int height, int repeatedScans) {
    const std::string bytes = EncodeJpeg(width, height, 1, repeatedScans > 0,
                                         [width](int, unsigned char* row) { std::fill(row, row + width, 128); });
    if (repeatedScans <= 0) return bytes;
    // The shortest scan: one that codes every block as part of a single end-of-band run.
    const std::size_t end = bytes.size() - 2;  // the end-of-image marker
    std::string scan;
    // Coded data follows an FF byte with a stuffed 00, so this marker does not turn up inside a
    // scan's data.
    for (std::size_t at = bytes.find("\xFF\xDA"); at != std::string::npos;) {
        const std::size_t next = bytes.find("\xFF\xDA", at + 2);
        // A candidate reaches to the next scan header, including any tables between. After the
        // last scan, next is npos and the minimum picks the end, leaving out the end-of-image
        // marker.
        const std::string candidate = bytes.substr(at, std::min(next, end) - at);
        if (scan.empty() || candidate.size() < scan.size()) scan = candidate;
        at = next;
    }
    std::string repeated = bytes.substr(0, end);
    for (int i = 0; i < repeatedScans; ++i) repeated += scan;
    // The marker was cut off above so that the copies come before it; it is put back once, behind
    // them.
    return repeated + "\xFF\xD9";
}

}  // namespace autorun::hostile
