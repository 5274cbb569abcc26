// A preload library that makes one allocation of the program fail: the k-th operator new (or
// new[]) of at least AUTORUN_FAIL_NEW_MIN bytes (default 4096) that the program's own code
// makes, counted from the start, throws std::bad_alloc, as it does when memory runs out.
//
//   LD_PRELOAD=libfail_new.so AUTORUN_FAIL_AT=k AUTORUN_FAIL_REPORT=FILE PROGRAM
//
// When the k-th allocation comes, one line ("k new SIZE") is written to FILE: a run that
// leaves no FILE made fewer than k, so a test counts k up until a run is left untouched.
// Allocations of the shared libraries (the toolkit's own new, every malloc) are not seen: a
// library that is not written for an exception in the middle of its work is not under test.
#include <fcntl.h>
#include <link.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

struct Settings {
    long failAt = -1;
    std::size_t smallest = 4096;
    const char* report = nullptr;
    Settings() {
        if (const char* at = std::getenv("AUTORUN_FAIL_AT")) failAt = std::atol(at);
        if (const char* min = std::getenv("AUTORUN_FAIL_NEW_MIN")) smallest = static_cast<std::size_t>(std::atol(min));
        report = std::getenv("AUTORUN_FAIL_REPORT");
    }
};

const Settings& TheSettings() {
    static const Settings settings;
    return settings;
}

std::atomic<long> counted{0};

// The main program's loaded segments: the first object dl_iterate_phdr visits.
struct Program {
    std::uintptr_t begin[16] = {};
    std::uintptr_t end[16] = {};
    int count = 0;
};

int FirstObject(dl_phdr_info* info, std::size_t, void* data) {
    auto* program = static_cast<Program*>(data);
    for (int i = 0; i < info->dlpi_phnum && program->count < 16; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD) continue;
        program->begin[program->count] = info->dlpi_addr + header.p_vaddr;
        program->end[program->count] = info->dlpi_addr + header.p_vaddr + header.p_memsz;
        ++program->count;
    }
    return 1;  // the main program only
}

bool InProgram(const void* address) {
    static const Program program = [] {
        Program found;
        dl_iterate_phdr(FirstObject, &found);
        return found;
    }();
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (int i = 0; i < program.count; ++i) {
        if (at >= program.begin[i] && at < program.end[i]) return true;
    }
    return false;
}

// Writes the report through system calls: nothing here may allocate.
void Report(long call, std::size_t size) {
    const char* path = TheSettings().report;
    if (path == nullptr) return;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%ld new %zu\n", call, size);
    const long fd = syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    syscall(SYS_write, fd, line, static_cast<std::size_t>(length));
    syscall(SYS_close, fd);
}

void* Allocate(std::size_t size, const void* caller) {
    if (size >= TheSettings().smallest && InProgram(caller)) {
        const long call = ++counted;
        if (call == TheSettings().failAt) {
            Report(call, size);
            throw std::bad_alloc();
        }
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return Allocate(size, __builtin_return_address(0)); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
