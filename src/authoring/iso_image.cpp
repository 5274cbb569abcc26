/*
 * Writes an ISO image from front to back after a finished plan. WriteIsoImage reads the source
 * tree, has LayOutIso fix the sector of every part, and lets Write emit the parts through one
 * ImageSink. Nothing is patched afterwards, so the order in Write must be the order in which the
 * layout gave out its extents; where the two part, a position check throws Error. SourceDateEpoch
 * stands apart and reads a fixed time from the environment.
 */
#include "authoring/iso_image.h"

#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "authoring/interruption.h"
#include "authoring/iso_layout.h"
#include "authoring/iso_records.h"
#include "authoring/new_file.h"
#include "platform/error.h"

namespace autorun {

namespace {

constexpr std::size_t kPiece = 1u << 20;
constexpr std::uint32_t kSystemAreaSectors = 16;

// The image as it is written: runs of zeros are skipped over rather than written, so a sparse
// file in the tree stays sparse in the image.
class ImageSink {
public:
    explicit ImageSink(NewFile& file) : file_(file) {}

    void Bytes(const char* bytes, std::size_t count) {
        if (count == 0) return;
        // The stream moves only when real bytes follow, so several runs of zeros in a row cost one
        // seek.
        if (pendingSeek_) file_.Stream().seekp(static_cast<std::streamoff>(position_));
        pendingSeek_ = false;
        file_.Stream().write(bytes, static_cast<std::streamsize>(count));
        position_ += count;
    }
    void Bytes(const std::string& bytes) { Bytes(bytes.data(), bytes.size()); }
    void Zeros(std::uint64_t count) {
        if (count == 0) return;
        position_ += count;
        pendingSeek_ = true;
    }
    // The outer modulo adds nothing at a sector boundary. With sectors of 2048 bytes, position
    // 5000 is 904 into its sector and gets 1144 zeros.
    void PadToSector() { Zeros((kSector - position_ % kSector) % kSector); }
    std::uint64_t Position() const { return position_; }
    // Writes the last zero, so that the file has its whole length.
    void Finish() {
        // A pending seek means that at least one zero was skipped, so the position can step back
        // by one; Bytes then restores the total.
        if (pendingSeek_) {
            --position_;
            Bytes(std::string(1, '\0'));
        }
        file_.Finish();
    }

private:
    NewFile& file_;
    std::uint64_t position_ = 0;
    bool pendingSeek_ = false;
};

std::string Padded(const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    return field;
}

// The UCS-2 form of a plain ASCII text, cut or padded with blanks to `width` bytes.
std::string WidePadded(const std::string& text, std::size_t width) {
    std::string field;
    for (std::size_t i = 0; i < width / 2; ++i) {
        field += '\0';
        field += i < text.size() ? text[i] : ' ';
    }
    return field;
}

std::string VolumeDescriptor(const IsoLayout& layout, const std::string& label, bool joliet) {
    const auto text = [joliet](const std::string& value, std::size_t width) {
        return joliet ? WidePadded(value, width) : Padded(value, width);
    };
    const PathTables& tables = joliet ? layout.jolietTables : layout.isoTables;
    std::string d;
    d += joliet ? '\2' : '\1';
    d += "CD001\1";
    d += '\0';
    d += text("", 32);     // system
    d += text(label, 32);  // volume
    d += std::string(8, '\0');
    PutBoth32(d, layout.volumeSectors);
    d += joliet ? std::string("%/E", 3) + std::string(29, '\0') : std::string(32, '\0');  // UCS-2 level 3
    PutBoth16(d, 1);                                                                      // volume set size
    PutBoth16(d, 1);                                                                      // sequence number
    PutBoth16(d, static_cast<std::uint16_t>(kSector));
    PutBoth32(d, static_cast<std::uint32_t>(tables.little.size()));
    PutLittle32(d, tables.littleExtent);
    // Zero here and after the big-endian extent: there is no optional second copy of either table.
    PutLittle32(d, 0);
    PutBig32(d, tables.bigExtent);
    PutBig32(d, 0);
    d += RootRecord(layout, joliet);
    d += text("", 128) + text("", 128) + text("", 128) + text("", 128);  // set, publisher, preparer, application
    d += text("", 37) + text("", 37) + text("", 37);                     // copyright, abstract, bibliography files
    const std::string date = VolumeDate(layout.volumeTime);
    d += date + date + std::string(16, '0') + '\0' + date;  // created, modified, never expires, effective
    d += '\1';                                              // file structure version
    d.resize(kSector, '\0');
    return d;
}

std::string Terminator() {
    std::string d = std::string(1, '\xFF') + "CD001\1";
    d.resize(kSector, '\0');
    return d;
}

bool AllZero(const char* bytes, std::size_t count) {
    return std::all_of(bytes, bytes + count, [](char c) { return c == '\0'; });
}

// Copies as many bytes as the layout planned, not as many as the file holds now: one that has
// grown is cut at the planned size, one that has shrunk stops the image.
void CopyData(ImageSink& sink, const IsoItem& item, std::vector<char>& piece) {
    const std::string& path = item.source->path;
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) throw Error("cannot read " + path);
    for (std::uint64_t rest = item.Size(); rest > 0;) {
        // A run of zeros only moves the sink's position and writes nothing, so asking here, once
        // per piece, lets a large sparse file be interrupted too.
        ThrowIfInterrupted();
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(rest, piece.size()));
        in.read(piece.data(), static_cast<std::streamsize>(want));
        if (static_cast<std::size_t>(in.gcount()) != want) {
            throw Error(path + " became shorter while the image was written; write the medium again");
        }
        // Zeros are looked for by piece: a single other byte in it makes the sink write all of it,
        // up to 1 MiB.
        if (AllZero(piece.data(), want)) sink.Zeros(want);
        else sink.Bytes(piece.data(), want);
        rest -= want;
    }
    sink.PadToSector();
}

void WriteData(ImageSink& sink, const IsoLayout& layout, const IsoImageRequest& request) {
    Progress progress;
    progress.step = "writing the ISO image";
    for (std::size_t file : layout.files) {
        progress.totalBytes += layout.items[file].Size();
    }
    // Empty files have no data extent and are not in layout.files, so the report does not count
    // them.
    progress.totalFiles = layout.files.size();
    if (request.progress) request.progress(progress);
    std::vector<char> piece(kPiece);
    for (std::size_t file : layout.files) {
        const IsoItem& item = layout.items[file];
        // The directory records written earlier already name this sector; data anywhere else would
        // be opened under the wrong name.
        if (sink.Position() != std::uint64_t{item.dataExtent} * kSector) throw Error("the image's layout went wrong");
        CopyData(sink, item, piece);
        ++progress.files;
        progress.bytes += item.Size();
        if (request.progress) request.progress(progress);
    }
}

// The layout measured each folder with the same DirectorySectors, so the sectors built here fill
// exactly the extent kept for them.
void WriteDirectories(ImageSink& sink, const IsoLayout& layout, bool joliet) {
    for (std::size_t folder : joliet ? layout.jolietFolders : layout.isoFolders) {
        for (const std::string& sector : DirectorySectors(layout, folder, joliet)) sink.Bytes(sector);
    }
}

void WriteTables(ImageSink& sink, const PathTables& tables) {
    sink.Bytes(tables.little);
    sink.PadToSector();
    sink.Bytes(tables.big);
    sink.PadToSector();
}

void Write(ImageSink& sink, const IsoLayout& layout, const IsoImageRequest& request) {
    // Readers look for the volume descriptors from sector 16 on. Three of one sector each end
    // before sector 19, where the layout puts the first path table.
    sink.Zeros(std::uint64_t{kSystemAreaSectors} * kSector);
    sink.Bytes(VolumeDescriptor(layout, request.label, false));
    sink.Bytes(VolumeDescriptor(layout, request.label, true));
    sink.Bytes(Terminator());
    WriteTables(sink, layout.isoTables);
    WriteTables(sink, layout.jolietTables);
    WriteDirectories(sink, layout, false);
    // The stored sectors hold only the text packed into them, hence a copy that is filled up to
    // full length.
    for (std::string sector : layout.continuation) {
        sector.resize(kSector, '\0');
        sink.Bytes(sector);
    }
    WriteDirectories(sink, layout, true);
    WriteData(sink, layout, request);
    if (sink.Position() != std::uint64_t{layout.volumeSectors} * kSector) throw Error("the image's layout went wrong");
}

}  // namespace

void WriteIsoImage(const IsoImageRequest& request) {
    // The layout's items point into this tree, so it must live until the last file is copied.
    const IsoSourceNode tree = ReadIsoSourceTree(request.tree);
    const IsoLayout layout = LayOutIso(tree, request.time);
    // Comes after the layout, so a tree that cannot be laid out throws before the image is begun.
    NewFile file(request.image);
    ImageSink sink(file);
    Write(sink, layout, request);
    sink.Finish();
}

std::optional<std::int64_t> SourceDateEpoch() {
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    if (value == nullptr || *value == '\0') return std::nullopt;
    char* end = nullptr;
    const long long seconds = std::strtoll(value, &end, 10);
    // Text after the digits ("12x") leaves `end` on the x, and text without digits leaves it at
    // the start; both are refused.
    if (*end != '\0' || seconds < 0) {
        throw Error(std::string("SOURCE_DATE_EPOCH is \"") + value + "\", not a number of seconds since 1970");
    }
    return seconds;
}

}  // namespace autorun
