#pragma once
// Real files for tests: a temporary directory that removes itself, files, and ZIP archives
// written with libzip.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace autorun::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Runs a scope with the current directory changed, restoring it afterwards.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::string& directory);
    ~ScopedCurrentDirectory();

private:
    std::string previous_;
};

void WriteFile(const std::string& path, const std::string& bytes);

// Reproducible contents of `size` bytes from `seed`: words and line breaks that deflate well,
// and random bytes that do not.
std::string WordText(unsigned seed, std::size_t size);
std::string Noise(unsigned seed, std::size_t size);

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool stored = false;
};
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

// `bytes` bytes of `value`, least significant first, appended to `out`.
void Put(std::string& out, std::uint32_t value, int bytes);

// The smallest Windows program that Windows starts and osslsigncode signs: a PE32 header
// (i386, the GUI subsystem) at 0x40, one section of one "ret" at 0x200, 0x400 bytes in all.
std::string WindowsProgram();

// Runs a program with arguments and environment changes ("NAME=value" sets, "-NAME" removes);
// returns its exit status, standard output and processor time.
struct RunResult {
    int status = -1;
    std::string out;
    double cpuSeconds = 0;  // the processor time it used, user and system, as the kernel counts it
};
RunResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
                     const std::string& directory = "");

}  // namespace autorun::test
