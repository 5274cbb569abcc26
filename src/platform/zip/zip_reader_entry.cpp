/*
 * Turns one entry's central header into its content. ReadZipEntry builds an EntryReader, whose
 * Read runs the checks in a fixed order: header fields with ZIP64 sizes applied, the caller's
 * limit, the local header, then the declared size. After them it copies stored data or inflates
 * deflated data, and compares the CRC-32 of the result. Each step relies on the ones before it,
 * and a failed check throws through Fail, so no partial content is returned. The entry's bytes may
 * sit in the file object's read-ahead meanwhile.
 */
#include "platform/zip/zip_reader_entry.h"

#include <cstdio>
#include <new>
#include <zlib.h>

#include "platform/zip/zip_reader_byte_order.h"
#include "platform/zip/zip_reader_inflate.h"
#include "platform/zip/zip_reader_records.h"

namespace autorun {
namespace {

using zip::CentralEntry;

// Deflate emits at most 258 bytes per two bits, so one compressed byte yields at most 1032.
constexpr std::uint64_t kMaxDeflateRatio = 1032;
// Added to the ratio's product, so that very small entries are not refused: 10 compressed bytes
// may declare up to 10 * 1032 + 1024 = 11344 bytes.
constexpr std::uint64_t kDeflateSlack = 1024;
constexpr std::size_t kMaxNameInMessage = 200;

std::string Number(std::uint64_t value) { return std::to_string(value); }

std::string Hex32(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

// The entry's name as a message can show it: control bytes become "?", long names are cut.
std::string Printable(std::string_view name) {
    std::string text;
    // The cut is made in bytes, so it can fall inside a multi-byte character.
    for (char c : name.substr(0, kMaxNameInMessage)) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // turn into "?" too.
        text += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
    if (name.size() > kMaxNameInMessage) text += "...";
    return text;
}

// The local header, its name and extra field (as long as the central header's, and some more)
// and the data; nullopt when the data alone is more than a read-ahead holds, or the offset
// overflows.
std::optional<EntryExtent> ExtentOf(const CentralEntry& entry, const unsigned char* header, std::uint64_t prefix) {
    constexpr std::uint64_t kSlack = 1024;
    // This bound also keeps the sum for size far from overflowing. A size just under the bound can
    // still give an extent longer than a read-ahead holds; ReadAhead then keeps nothing and the
    // reads go to disk.
    if (entry.compressedSize > ZipArchiveFile::kMaxReadAhead) return std::nullopt;
    const std::uint64_t local = entry.localOffset + prefix;
    // Unsigned addition wraps, so a sum smaller than one of its terms means that it overflowed.
    if (local < prefix) return std::nullopt;
    // In a central header the name length is at 28 and the extra field length at 30; a local
    // header has them at 26 and 28.
    const std::uint64_t namesAndExtra = ReadLe16(header + 28) + ReadLe16(header + 30);
    const std::uint64_t size = zip::kLocalSize + namesAndExtra + entry.compressedSize + kSlack;
    if (local > UINT64_MAX - size) return std::nullopt;
    return EntryExtent{local, size};
}

// Serves a single read of one entry. It keeps references to the file and the limit and a pointer
// to the header, so all three must outlive it.
class EntryReader {
public:
    EntryReader(const ZipArchiveFile& file, const unsigned char* header, std::uint64_t prefix, const EntryLimit& limit)
        : file_(file), header_(header), prefix_(prefix), limit_(limit), entry_(zip::ParseCentralHeader(header)) {}

    std::string Read() {
        // Must come first: it replaces sizes and an offset marked as ZIP64 with the real ones,
        // which every later step uses.
        CheckHeaderFields();
        CheckLimit();
        ReadEntryAhead();
        // Must precede CheckDeclaredSize, whose multiplication relies on the compressed size
        // having been found to lie within the file.
        std::uint64_t dataStart = LocateData();
        CheckDeclaredSize();
        std::string content;
        if (entry_.method == zip::kMethodStored) {
            // For a stored entry both sizes are equal by now, so the range LocateData checked is
            // exactly the one read here, and the allocation is no larger than the file.
            content = Allocate(entry_.size);
            file_.ReadAt(dataStart, content.data(), content.size());
        } else {
            Inflate(dataStart, content);
        }
        CheckCrc(content);
        return content;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        file_.Fail("entry \"" + Printable(entry_.name) + "\" " + what);
    }

    void CheckHeaderFields() {
        if (!zip::ApplyZip64Extra(header_, entry_)) {
            Fail("has sizes or an offset marked as ZIP64 but no valid ZIP64 extra field");
        }
        if (entry_.flags & zip::kFlagEncrypted) Fail("is encrypted, which is not supported");
        if (entry_.method != zip::kMethodStored && entry_.method != zip::kMethodDeflated) {
            Fail("is compressed with method " + Number(entry_.method) +
                 "; only stored (0) and deflated (8) entries can be read");
        }
        // Later steps check the file range by compressedSize but allocate and read by size, so for
        // stored data the two must agree.
        if (entry_.method == zip::kMethodStored && entry_.compressedSize != entry_.size) {
            Fail("is stored, but its stored size (" + Number(entry_.compressedSize) + ") differs from its size (" +
                 Number(entry_.size) + ")");
        }
    }

    void CheckLimit() const {
        // The limit is inclusive, and it is tested on the declared size before anything is read or
        // allocated for the content.
        if (entry_.size <= limit_.bytes) return;
        Fail("is " + Number(entry_.size) + " bytes long, more than the " + Number(limit_.bytes) +
             " bytes allowed for " + limit_.kind);
    }

    // The local header, its name and extra field and the data, in one read where that is not
    // too much to hold.
    void ReadEntryAhead() const {
        // Without an extent the entry is still read, just in separate reads from disk.
        if (const std::optional<EntryExtent> extent = ExtentOf(entry_, header_, prefix_)) {
            file_.ReadAhead(extent->offset, extent->size);
        }
    }

    // Checks the local header and returns the file offset of the entry's data.
    std::uint64_t LocateData() const {
        std::uint64_t local = entry_.localOffset + prefix_;
        // The first test catches an offset so large that adding the prefix wrapped around.
        if (local < prefix_ || !RangeWithin(local, zip::kLocalSize, file_.Size())) {
            Fail("has its local header past the end of the file (offset " + Number(entry_.localOffset) + ")");
        }
        unsigned char header[zip::kLocalSize];
        file_.ReadAt(local, header, sizeof header);
        if (ReadLe32(header) != zip::kLocalSignature) {
            Fail("has a damaged local header (no signature at offset " + Number(local) + ")");
        }
        // The local header's own lengths count here, since its extra field may differ in length
        // from the central one. With the header at 100, an 8-byte name and a 20-byte extra field,
        // the data starts at 100 + 30 + 8 + 20 = 158.
        std::uint64_t dataStart = local + zip::kLocalSize + ReadLe16(header + 26) + ReadLe16(header + 28);
        if (!RangeWithin(dataStart, entry_.compressedSize, file_.Size())) {
            Fail("runs past the end of the file (" + Number(entry_.compressedSize) + " bytes at offset " +
                 Number(dataStart) + " in a file of " + Number(file_.Size()) + " bytes)");
        }
        return dataStart;
    }

    // A lying header must not make us allocate more than the data can possibly produce.
    void CheckDeclaredSize() const {
        // Stored entries were already held to equal sizes in CheckHeaderFields.
        if (entry_.method != zip::kMethodDeflated) return;
        // compressedSize lies within the file, so the product cannot overflow.
        if (entry_.size > entry_.compressedSize * kMaxDeflateRatio + kDeflateSlack) {
            Fail("declares " + Number(entry_.size) + " bytes from " + Number(entry_.compressedSize) +
                 " compressed bytes, more than deflate can produce; the archive is damaged");
        }
    }

    std::string Allocate(std::uint64_t size) const {
        std::string content;
        try {
            // Keeps the cast below from cutting a 64-bit size down where size_t is narrower, and
            // sends such a size to the same message as a failed allocation.
            if (size > content.max_size()) throw std::bad_alloc();
            content.resize(static_cast<std::size_t>(size));
        } catch (const std::bad_alloc&) {
            Fail("is too large to load into memory (" + Number(size) + " bytes)");
        }
        return content;
    }

    void Inflate(std::uint64_t dataStart, std::string& content) const {
        InflateResult result;
        try {
            result = InflateRaw(file_, dataStart, entry_.compressedSize, entry_.size, content);
        } catch (const std::bad_alloc&) {
            // A failed growth of the output is reported like zlib's own lack of memory. Read
            // errors are not caught here and keep their own message.
            result.status = InflateStatus::OutOfMemory;
        }
        ReportInflate(result);
    }

    void ReportInflate(const InflateResult& result) const {
        // Fail does not return, so no case runs on into the next.
        switch (result.status) {
            case InflateStatus::Complete: return;
            case InflateStatus::CorruptData: Fail("has corrupt deflate data (" + result.detail + ")");
            case InflateStatus::TruncatedData: Fail("has deflate data that ends before its end mark");
            case InflateStatus::LongerThanDeclared:
                Fail("inflates to more than its declared size of " + Number(entry_.size) + " bytes");
            case InflateStatus::ShorterThanDeclared:
                Fail("inflates to " + Number(result.produced) + " bytes instead of its declared " +
                     Number(entry_.size));
            case InflateStatus::OutOfMemory: Fail("cannot be inflated: out of memory");
        }
    }

    void CheckCrc(const std::string& content) const {
        // Covers stored and inflated content alike; crc32_z takes a size_t length, where crc32
        // takes a 32-bit one. Empty content gives 0.
        auto computed =
            static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(content.data()), content.size()));
        if (computed != entry_.crc) {
            Fail("fails its CRC-32 check (recorded " + Hex32(entry_.crc) + ", data gives " + Hex32(computed) +
                 "); the archive is damaged");
        }
    }

    const ZipArchiveFile& file_;
    // Not owned. It is read again after construction, for the ZIP64 extra field and for the
    // extent.
    const unsigned char* header_;
    std::uint64_t prefix_;
    const EntryLimit& limit_;
    CentralEntry entry_;
};

}  // namespace

// Gives the same range that ReadEntryAhead asks for, so when a caller has this extent held, the
// later read-ahead finds it covered and reads nothing.
std::optional<EntryExtent> ZipEntryExtent(const unsigned char* centralHeader, std::uint64_t prefix) {
    CentralEntry entry = zip::ParseCentralHeader(centralHeader);
    if (!zip::ApplyZip64Extra(centralHeader, entry)) return std::nullopt;
    return ExtentOf(entry, centralHeader, prefix);
}

std::string ReadZipEntry(const ZipArchiveFile& file, const unsigned char* centralHeader, std::uint64_t prefix,
                         const EntryLimit& limit) {
    // A destructor frees the read-ahead whether Read returns or throws.
    struct DropWhenDone {
        const ZipArchiveFile& file;
        ~DropWhenDone() { file.DropReadAhead(); }
    } dropWhenDone{file};
    return EntryReader(file, centralHeader, prefix, limit).Read();
}

}  // namespace autorun
