/* A preload library that makes one call of the program fail: the k-th call, counted from
 * the start, of open, read, pread or mmap (in any of their C library forms) returns -1
 * (MAP_FAILED for mmap) with an error number of the test's choice.
 *
 *   LD_PRELOAD=libfail_nth.so AUTORUN_FAIL_AT=k AUTORUN_FAIL_ERRNO=5 AUTORUN_FAIL_REPORT=FILE PROGRAM
 *
 * When the k-th call comes, one line ("k function") is written to FILE: a run that leaves no
 * FILE made fewer than k calls, so a test counts k up until a run is left untouched. Calls
 * the C library makes inside itself (fopen's open, malloc's mmap) and the dynamic loader's
 * are not seen; everything the program and its other libraries call is. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

static long failAt = -1;
static int failErrno = EIO;
static const char* reportPath;
static long calls;

__attribute__((constructor)) static void ReadSettings(void) {
    const char* at = getenv("AUTORUN_FAIL_AT");
    const char* number = getenv("AUTORUN_FAIL_ERRNO");
    if (at != NULL) failAt = atol(at);
    if (number != NULL) failErrno = atoi(number);
    reportPath = getenv("AUTORUN_FAIL_REPORT");
}

/* Writes the report through the system call itself: open() here would count. */
static void Report(const char* function, const char* path) {
    if (reportPath == NULL) return;
    char line[512];
    const int length = snprintf(line, sizeof line, "%ld %s %s\n", calls, function, path ? path : "");
    const long fd = syscall(SYS_openat, AT_FDCWD, reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    syscall(SYS_write, fd, line, (size_t)length);
    syscall(SYS_close, fd);
}

/* True when this call is the one to fail; `path` names the file opened, if any. */
static int ShouldFailPath(const char* function, const char* path) {
    if (__atomic_add_fetch(&calls, 1, __ATOMIC_SEQ_CST) != failAt) return 0;
    Report(function, path);
    errno = failErrno;
    return 1;
}

/* The next definition of a function (the C library's), looked up once per call site. The
 * address is stored through a void pointer, as POSIX advises for dlsym's results. */
static int ShouldFail(const char* function) { return ShouldFailPath(function, NULL); }

#define NEXT(name, ...)                                                         \
    do {                                                                        \
        static __typeof__(&name) real_;                                         \
        if (real_ == NULL) *(void**)(&real_) = dlsym(RTLD_NEXT, #name);         \
        return real_(__VA_ARGS__);                                              \
    } while (0)

/* open's mode is there only when a file may be created. */
#define MODE_ARGUMENT(flags)                         \
    mode_t mode = 0;                                 \
    if ((flags) & (O_CREAT | __O_TMPFILE)) {         \
        va_list arguments;                           \
        va_start(arguments, flags);                  \
        mode = (mode_t)va_arg(arguments, unsigned);  \
        va_end(arguments);                           \
    }

int open(const char* path, int flags, ...) {
    MODE_ARGUMENT(flags);
    if (ShouldFailPath("open", path)) return -1;
    NEXT(open, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    MODE_ARGUMENT(flags);
    if (ShouldFailPath("open64", path)) return -1;
    NEXT(open64, path, flags, mode);
}

int openat(int directory, const char* path, int flags, ...) {
    MODE_ARGUMENT(flags);
    if (ShouldFailPath("openat", path)) return -1;
    NEXT(openat, directory, path, flags, mode);
}

int openat64(int directory, const char* path, int flags, ...) {
    MODE_ARGUMENT(flags);
    if (ShouldFailPath("openat64", path)) return -1;
    NEXT(openat64, directory, path, flags, mode);
}

int __open_2(const char* path, int flags) {
    if (ShouldFailPath("__open_2", path)) return -1;
    NEXT(open, path, flags);
}

int __open64_2(const char* path, int flags) {
    if (ShouldFailPath("__open64_2", path)) return -1;
    NEXT(open64, path, flags);
}

ssize_t read(int fd, void* buffer, size_t size) {
    if (ShouldFail("read")) return -1;
    NEXT(read, fd, buffer, size);
}

ssize_t __read_chk(int fd, void* buffer, size_t size, size_t bufferSize) {
    (void)bufferSize;
    if (ShouldFail("__read_chk")) return -1;
    NEXT(read, fd, buffer, size);
}

ssize_t pread(int fd, void* buffer, size_t size, off_t offset) {
    if (ShouldFail("pread")) return -1;
    NEXT(pread, fd, buffer, size, offset);
}

ssize_t pread64(int fd, void* buffer, size_t size, off64_t offset) {
    if (ShouldFail("pread64")) return -1;
    NEXT(pread64, fd, buffer, size, offset);
}

void* mmap(void* address, size_t length, int protection, int flags, int fd, off_t offset) {
    if (ShouldFail("mmap")) return MAP_FAILED;
    NEXT(mmap, address, length, protection, flags, fd, offset);
}

void* mmap64(void* address, size_t length, int protection, int flags, int fd, off64_t offset) {
    if (ShouldFail("mmap64")) return MAP_FAILED;
    NEXT(mmap64, address, length, protection, flags, fd, offset);
}
