/*
 * Decides from a program's headers whether Windows would start it and whether it carries a
 * certificate table. Both entry points hand their bytes to Inspect as ProgramBytes, so a program
 * in memory and one on disk pass the same checks. Inspect follows the headers in order, since each
 * gives the place or size of the next. A failed check throws Fault, which Inspect turns into the
 * result's text; an Error from reading a file goes on to the caller.
 */
#include "authoring/windows_program.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/error.h"

namespace autorun {

namespace {

// PE/COFF layout: the PE header's offset at 0x3C; after "PE\0\0" the file header (machine,
// section count, optional header size, characteristics), then the optional header, then the
// section table of 40 bytes a section.
constexpr std::uint64_t kDosHeaderSize = 64;
constexpr std::uint64_t kPeOffsetField = 0x3C;
// The signature's 4 bytes and the file header's 20. Offsets into this block count from the
// signature: machine at 4, section count at 6, optional header size at 20, characteristics at 22.
constexpr std::uint64_t kFileHeaderSize = 24;  // with the signature
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint16_t kMachineX86 = 0x14C, kMachineX64 = 0x8664, kMachineArm64 = 0xAA64;
constexpr std::uint16_t kExecutableImage = 0x0002, kDll = 0x2000;
constexpr std::uint16_t kPe32 = 0x10B, kPe32Plus = 0x20B;
constexpr std::uint16_t kSubsystemGui = 2, kSubsystemConsole = 3;
// The certificate table's index among the optional header's data directories, each 8 bytes.
constexpr std::uint32_t kCertificateDirectory = 4;

// The bytes of a program, read where the headers point.
class ProgramBytes {
public:
    virtual ~ProgramBytes() = default;
    virtual std::uint64_t Size() const = 0;
    // Exactly `size` bytes at `offset`; the caller has checked that they lie inside.
    virtual std::string Read(std::uint64_t offset, std::size_t size) const = 0;
};

class MemoryBytes : public ProgramBytes {
public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::string Read(std::uint64_t offset, std::size_t size) const override {
        // substr would quietly shorten a range that reaches past the end, so the exact length
        // rests on the caller's check.
        return std::string(bytes_.substr(static_cast<std::size_t>(offset), size));
    }

private:
    // A view, not a copy: the caller's bytes must outlive this object.
    std::string_view bytes_;
};

class FileBytes : public ProgramBytes {
public:
    explicit FileBytes(const std::string& path) : path_(path), in_(std::filesystem::u8path(path), std::ios::binary) {
        std::error_code ec;
        size_ = std::filesystem::file_size(std::filesystem::u8path(path), ec);
        if (!in_ || ec) throw Error("cannot read " + path);
    }
    std::uint64_t Size() const override { return size_; }
    std::string Read(std::uint64_t offset, std::size_t size) const override {
        std::string bytes(size, '\0');
        // The failure flags of an earlier read would make seekg fail too.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        if (!in_.read(bytes.data(), static_cast<std::streamsize>(size))) throw Error("cannot read " + path_);
        return bytes;
    }

private:
    std::string path_;
    // Mutable because Read is const but moves the stream's position; two threads must not share
    // one object.
    mutable std::ifstream in_;
    std::uint64_t size_ = 0;
};

// Goes from the highest byte down: 4C 01 gives 0x01, then 0x01 << 8 | 0x4C = 0x14C. The cast keeps
// bytes from 0x80 up from being sign-extended. The caller makes sure the range lies inside, and
// size is at most 4.
std::uint32_t Little(std::string_view bytes, std::size_t offset, unsigned size) {
    std::uint32_t value = 0;
    for (unsigned i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// A defect of the program itself, kept apart from Error so that Inspect does not take a failed
// read for one.
struct Fault {
    std::string why;
};

class HeaderReader {
public:
    explicit HeaderReader(const ProgramBytes& program) : program_(program) {}

    // The bytes at `offset`, or a fault naming `what` when they reach past the end.
    std::string Take(std::uint64_t offset, std::uint64_t size, const std::string& what) const {
        // Compares the size with what is left after the offset instead of adding the two, so no
        // sum can wrap. In 100 bytes, offset 90 with size 20 fails because 20 > 10; the first test
        // keeps the subtraction from going below zero.
        if (offset > program_.Size() || size > program_.Size() - offset) throw Fault{what + " lies past its end"};
        return program_.Read(offset, static_cast<std::size_t>(size));
    }
    std::uint64_t Size() const { return program_.Size(); }

private:
    const ProgramBytes& program_;
};

struct OptionalHeader {
    std::string bytes;
    bool wide = false;  // PE32+
};

OptionalHeader CheckOptionalHeader(const HeaderReader& reader, std::uint64_t at, std::uint16_t machine,
                                   std::uint16_t size) {
    OptionalHeader header;
    header.wide = machine != kMachineX86;
    const std::uint16_t magic = header.wide ? kPe32Plus : kPe32;
    // The part before the data directories. Every fixed field read from here on lies within it,
    // the last being the directory count at 92 or 108, so Little needs no further check for them.
    if (size < (header.wide ? 112 : 96))
        throw Fault{"its optional header is too short (" + std::to_string(size) + " bytes)"};
    header.bytes = reader.Take(at, size, "its optional header");
    if (Little(header.bytes, 0, 2) != magic) {
        throw Fault{"its optional header is not the " + std::string(header.wide ? "PE32+" : "PE32") +
                    " its machine needs"};
    }
    // Offsets 60 and 68 serve both kinds: PE32+ has an ImageBase 4 bytes wider but no BaseOfData.
    const std::uint32_t subsystem = Little(header.bytes, 68, 2);
    if (subsystem != kSubsystemGui && subsystem != kSubsystemConsole) {
        throw Fault{"its subsystem " + std::to_string(subsystem) +
                    " is neither the Windows GUI (2) nor the console (3)"};
    }
    if (Little(header.bytes, 60, 4) > reader.Size()) throw Fault{"its headers (SizeOfHeaders) lie past its end"};
    return header;
}

void CheckSections(const HeaderReader& reader, std::uint64_t at, std::uint16_t count) {
    if (count == 0) throw Fault{"it has no sections"};
    const std::string table = reader.Take(at, count * kSectionHeaderSize, "its section table");
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::size_t entry = i * kSectionHeaderSize;
        // Going through c_str() drops the zeros that pad a short name; one that fills all 8 bytes
        // is kept whole.
        const std::string name = table.substr(entry, 8).c_str();
        const std::uint64_t size = Little(table, entry + 16, 4), offset = Little(table, entry + 20, 4);
        // A section without data in the file, such as uninitialised data, may carry any offset.
        if (size != 0 && (offset > reader.Size() || size > reader.Size() - offset)) {
            throw Fault{"its section " + std::to_string(i + 1) + " (" + name + ") lies past its end"};
        }
    }
}

bool CertificateInside(const OptionalHeader& header, std::uint64_t fileSize) {
    const std::size_t countField = header.wide ? 108 : 92;
    // Skips the 4-byte count and four directories: 92 + 4 + 32 = 128 for PE32, 144 for PE32+.
    const std::size_t entry = countField + 4 + 8 * kCertificateDirectory;
    // The count may promise more directories than the header's declared size holds, so both are
    // tested. A missing table means unsigned, not a fault.
    if (Little(header.bytes, countField, 4) <= kCertificateDirectory || entry + 8 > header.bytes.size()) return false;
    // This directory's address is a file offset, unlike the others' memory addresses, so it
    // compares with the file's size directly.
    const std::uint64_t offset = Little(header.bytes, entry, 4), size = Little(header.bytes, entry + 4, 4);
    return size != 0 && offset != 0 && offset <= fileSize && size <= fileSize - offset;
}

WindowsProgramHeaders Inspect(const ProgramBytes& program) {
    const HeaderReader reader(program);
    WindowsProgramHeaders headers;
    try {
        // Read checks no bounds, so the size is tested first.
        if (program.Size() < 2 || program.Read(0, 2) != "MZ") throw Fault{"it does not begin with \"MZ\""};
        const std::string dos = reader.Take(0, kDosHeaderSize, "its DOS header");
        const std::uint64_t pe = Little(dos, kPeOffsetField, 4);
        const std::string file = reader.Take(pe, kFileHeaderSize, "its PE header");
        if (file.compare(0, 4, std::string("PE\0\0", 4)) != 0)
            throw Fault{"there is no PE header where its DOS header points"};
        const auto machine = static_cast<std::uint16_t>(Little(file, 4, 2));
        if (machine != kMachineX86 && machine != kMachineX64 && machine != kMachineArm64) {
            throw Fault{"it is made for a machine Windows does not run (" + Hex(machine) + ")"};
        }
        const auto characteristics = Little(file, 22, 2);
        if (!(characteristics & kExecutableImage)) throw Fault{"it is not marked as an executable image"};
        if (characteristics & kDll) throw Fault{"it is a DLL, not a program"};
        const auto optionalSize = static_cast<std::uint16_t>(Little(file, 20, 2));
        const OptionalHeader optional = CheckOptionalHeader(reader, pe + kFileHeaderSize, machine, optionalSize);
        // The section table begins where the optional header's declared size ends, whatever its
        // kind's usual length.
        CheckSections(reader, pe + kFileHeaderSize + optionalSize, static_cast<std::uint16_t>(Little(file, 6, 2)));
        // Reached only when no check has thrown, so a fault leaves the signature false.
        headers.signature = CertificateInside(optional, program.Size());
    } catch (const Fault& fault) {
        headers.fault = fault.why;
    }
    return headers;
}

}  // namespace

WindowsProgramHeaders ReadWindowsProgramHeaders(std::string_view bytes) { return Inspect(MemoryBytes(bytes)); }

WindowsProgramHeaders ReadWindowsProgramFile(const std::string& path) { return Inspect(FileBytes(path)); }

}  // namespace autorun
