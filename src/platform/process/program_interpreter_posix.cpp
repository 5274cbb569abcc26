/*
 * Reads the first bytes of a program file and, when they carry the ELF magic, follows the program
 * headers to the path of the dynamic loader. ReadFileStart owns the descriptor: it lends it to the
 * ELF helpers and closes it after them. Each read names its own offset, so the order of reads does
 * not matter. A failure shows only as an empty field.
 */
#include "platform/process/program_interpreter.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace autorun {

namespace {

constexpr std::size_t kScriptHeadSize = 256;  // BINPRM_BUF_SIZE
constexpr std::uint64_t kLongestInterpreterPath = 4096;

// A short read counts as failure, so no caller works on a half-filled struct. An offset too large
// for off_t is refused before the cast.
bool ReadAt(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
    return pread(fd, buffer, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

template <typename Header, typename ProgramHeader>
std::string ElfInterpreter(int fd) {
    Header header{};
    // The loop steps by the struct's size, so the file's entry size must be the same: with 56-byte
    // entries, index 2 lies at e_phoff + 112.
    if (!ReadAt(fd, &header, sizeof header, 0) || header.e_phentsize != sizeof(ProgramHeader)) return {};
    for (unsigned index = 0; index < header.e_phnum; ++index) {
        ProgramHeader program{};
        if (!ReadAt(fd, &program, sizeof program, header.e_phoff + std::uint64_t{index} * sizeof program)) return {};
        if (program.p_type != PT_INTERP) continue;
        // The size comes from the file, so it is bounded before it becomes an allocation.
        if (program.p_filesz == 0 || program.p_filesz > kLongestInterpreterPath) return {};
        std::string path(program.p_filesz, '\0');
        if (!ReadAt(fd, path.data(), path.size(), program.p_offset)) return {};
        path.resize(std::strlen(path.c_str()));
        return path;
    }
    return {};
}

bool IsNativeByteOrder(unsigned char data) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return data == ELFDATA2LSB;
#else
    return data == ELFDATA2MSB;
#endif
}

std::string ElfInterpreterOf(int fd, const std::string& head) {
    const auto ident = reinterpret_cast<const unsigned char*>(head.data());
    // Header fields are used as they lie in memory, so only files of this machine's byte order go
    // on.
    if (head.size() < EI_NIDENT || !IsNativeByteOrder(ident[EI_DATA])) return {};
    if (ident[EI_CLASS] == ELFCLASS64) return ElfInterpreter<Elf64_Ehdr, Elf64_Phdr>(fd);
    if (ident[EI_CLASS] == ELFCLASS32) return ElfInterpreter<Elf32_Ehdr, Elf32_Phdr>(fd);
    return {};
}

}  // namespace

FileStart ReadFileStart(const std::string& path) {
    FileStart start;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return start;
    char buffer[kScriptHeadSize];
    const ssize_t size = pread(fd, buffer, sizeof buffer, 0);
    if (size > 0) start.head.assign(buffer, static_cast<std::size_t>(size));
    start.elf = start.head.compare(0, SELFMAG, ELFMAG) == 0;
    if (start.elf) start.elfInterpreter = ElfInterpreterOf(fd, start.head);
    close(fd);
    return start;
}

const std::string& DefaultDynamicLoader() {
    // Worked out once, on the first call; the fixed path serves when the launcher's own file names
    // no loader.
    static const std::string loader = [] {
        const std::string own = ReadFileStart("/proc/self/exe").elfInterpreter;
        return own.empty() ? std::string("/lib64/ld-linux-x86-64.so.2") : own;
    }();
    return loader;
}

}  // namespace autorun
