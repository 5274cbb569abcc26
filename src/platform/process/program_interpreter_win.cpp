// The start of a program file on Windows, where the authoring tool checks the Linux programs
// of a medium: a "#!" line, or the dynamic loader an ELF program names (read from its headers
// as the Linux kernel reads them; Windows itself runs neither).
#include "platform/process/program_interpreter.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

#include "platform/wide_path_win.h"

namespace autorun {

namespace {

constexpr std::size_t kScriptHeadSize = 256;  // what Linux reads for "#!"
constexpr std::uint64_t kLongestInterpreterPath = 4096;
constexpr std::uint32_t kInterpreterSegment = 3;  // PT_INTERP

class Reader {
public:
    explicit Reader(HANDLE file) : file_(file) {}
    bool ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        return ReadFile(file_, buffer, static_cast<DWORD>(size), &got, &at) && got == size;
    }

private:
    HANDLE file_;
};

// A little-endian number of `bytes` bytes at `at` (x86 programs, the only ones Linux media of
// this tool carry, are little-endian; a big-endian ELF file names no loader here).
std::uint64_t Number(const unsigned char* data, std::size_t at, std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = bytes; i-- > 0;) value = (value << 8) | data[at + i];
    return value;
}

// The field offsets of the ELF header and program header, for 32-bit and 64-bit files.
struct ElfLayout {
    std::size_t headerSize, phoffAt, phoffBytes, phentsizeAt, phnumAt;
    std::size_t entrySize, offsetAt, fileSizeAt, wordBytes;
};
constexpr ElfLayout kElf32{52, 28, 4, 42, 44, 32, 4, 16, 4};
constexpr ElfLayout kElf64{64, 32, 8, 54, 56, 56, 8, 32, 8};

std::string ElfInterpreter(const Reader& file, const ElfLayout& layout) {
    unsigned char header[64] = {};
    if (!file.ReadAt(header, layout.headerSize, 0)) return {};
    const std::uint64_t phoff = Number(header, layout.phoffAt, layout.phoffBytes);
    if (Number(header, layout.phentsizeAt, 2) != layout.entrySize) return {};
    const auto count = static_cast<unsigned>(Number(header, layout.phnumAt, 2));
    for (unsigned index = 0; index < count; ++index) {
        unsigned char entry[56] = {};
        if (!file.ReadAt(entry, layout.entrySize, phoff + std::uint64_t{index} * layout.entrySize)) return {};
        if (Number(entry, 0, 4) != kInterpreterSegment) continue;
        const std::uint64_t offset = Number(entry, layout.offsetAt, layout.wordBytes);
        const std::uint64_t size = Number(entry, layout.fileSizeAt, layout.wordBytes);
        if (size == 0 || size > kLongestInterpreterPath) return {};
        std::string path(size, '\0');
        if (!file.ReadAt(path.data(), path.size(), offset)) return {};
        path.resize(std::strlen(path.c_str()));
        return path;
    }
    return {};
}

std::string ElfInterpreterOf(const Reader& file, const std::string& head) {
    constexpr std::size_t kIdentSize = 16, kClassAt = 4, kDataAt = 5;
    constexpr char kLittleEndian = 1, kClass32 = 1, kClass64 = 2;
    if (head.size() < kIdentSize || head[kDataAt] != kLittleEndian) return {};
    if (head[kClassAt] == kClass64) return ElfInterpreter(file, kElf64);
    if (head[kClassAt] == kClass32) return ElfInterpreter(file, kElf32);
    return {};
}

}  // namespace

FileStart ReadFileStart(const std::string& path) {
    FileStart start;
    std::wstring widePath;
    try {
        widePath = WidePath(path);
    } catch (...) {
        return start;  // no UTF-8 name: no file of that name either
    }
    const HANDLE file = CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return start;
    const Reader reader(file);
    char buffer[kScriptHeadSize];
    DWORD got = 0;
    if (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) start.head.assign(buffer, got);
    start.elf = start.head.compare(0, 4,
                                   "\x7f"
                                   "ELF") == 0;
    if (start.elf) start.elfInterpreter = ElfInterpreterOf(reader, start.head);
    CloseHandle(file);
    return start;
}

const std::string& DefaultDynamicLoader() {
    static const std::string loader = "/lib64/ld-linux-x86-64.so.2";
    return loader;
}

}  // namespace autorun
