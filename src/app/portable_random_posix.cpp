// arc4random for the portable launcher. The static libstdc++ calls it (std::random_device),
// and glibc has it only from 2.36 on; this definition, linked into the program itself, keeps
// the launcher running on systems with glibc 2.35.
#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

extern "C" std::uint32_t arc4random(void) noexcept {
    std::uint32_t value = 0;
    for (;;) {
        const ssize_t got = getrandom(&value, sizeof value, 0);
        if (got == static_cast<ssize_t>(sizeof value)) return value;
        // glibc's own arc4random cannot fail either: it ends the program.
        if (got < 0 && errno != EINTR) std::abort();
    }
}
