/*
 * Gives the tests their surroundings: temporary directories, files and archives on disk, child
 * programs with captured output, and generated content. Directory changes are tied to object
 * lifetimes and undone in the destructors. Failures while setting up files, archives or
 * directories are thrown as exceptions, so a test does not go on with half of its input. The
 * generators depend only on their arguments, so a failing case can be repeated exactly.
 */
#include "test_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

extern char** environ;

namespace autorun::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "autorun-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, which would end the process if it
    // left a destructor.
    std::filesystem::remove_all(path_, ec);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& directory)
    : previous_(std::filesystem::current_path().string()) {
    // The current directory belongs to the whole process, so nested objects must be destroyed in
    // reverse order to get back to the first one.
    std::filesystem::current_path(directory);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) throw std::runtime_error("zip_open failed for " + path);
    for (const ZipEntry& entry : entries) {
        // The last argument 0 leaves the bytes with the caller. libzip reads them only in
        // zip_close, so the entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        if (index < 0) throw std::runtime_error("zip_file_add failed for " + entry.name);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(archive) < 0) throw std::runtime_error("zip_close failed for " + path);
}

RunResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                     const std::string& directory) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        // Only standard output goes into the pipe; standard error stays that of the test. The
        // _exit calls below leave the child without running the exit handlers inherited from the
        // test.
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
        for (const std::string& assignment : environment) {
            // An assignment must not be empty, since its first character is read. putenv keeps the
            // pointer it is given, which is fine here because the string lives until execv.
            if (assignment.front() == '-') unsetenv(assignment.c_str() + 1);  // "-NAME" removes NAME
            else putenv(const_cast<char*>(assignment.c_str()));
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        // execv does not search PATH, so the first argument must be a path; a relative one is
        // resolved after the change of directory. Reaching the next line means that the start
        // failed, reported as 127.
        execv(args[0], args.data());
        _exit(127);
    }
    // While the parent held a write end, the read loop would never see the end of the output.
    close(pipeFds[1]);
    RunResult result;
    char buffer[4096];
    // Read to the end before waiting: a child that fills the pipe would block, and a wait placed
    // first would never return.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        result.out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    // A child ended by a signal has no exit code and gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return result;
}

std::string WordText(unsigned seed, std::size_t size) {
    std::mt19937 random(seed);
    const char* words[] = {"install ", "medium ", "launcher ", "disc ", "component ", "\n", "setup ", "2026 "};
    std::string text;
    while (text.size() < size) text += words[random() % 8];
    // The last word may overshoot, so it is cut to give exactly the requested size.
    text.resize(size);
    return text;
}

std::string Noise(unsigned seed, std::size_t size) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

void Put(std::string& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 0x10B in two bytes becomes 0B 01. At most four bytes may be asked for, as
    // the value has 32 bits.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string WindowsProgram() {
    std::string pe = "MZ" + std::string(58, '\0');
    // The signature and zeros fill 60 bytes; these four make 64, or 0x40, which is the offset
    // where the PE header follows.
    Put(pe, 0x40, 4);
    pe += std::string("PE\0\0", 4);
    for (std::uint32_t v : {0x14Cu, 1u}) Put(pe, v, 2);
    for (int i = 0; i < 3; ++i) Put(pe, 0, 4);
    // 224 is the size of the optional header, from the PE32 mark through the 16 directory entries
    // of 8 bytes: 96 + 128. Adding or dropping a field there must change this number.
    for (std::uint32_t v : {224u, 0x102u}) Put(pe, v, 2);
    Put(pe, 0x10B, 2);  // PE32
    Put(pe, 0, 2);
    for (std::uint32_t v : {0x200u, 0u, 0u, 0x1000u, 0x1000u, 0x1000u, 0x400000u, 0x1000u, 0x200u}) Put(pe, v, 4);
    for (std::uint32_t v : {6u, 1u, 0u, 0u, 6u, 1u}) Put(pe, v, 2);
    for (std::uint32_t v : {0u, 0x2000u, 0x200u, 0u}) Put(pe, v, 4);
    for (std::uint32_t v : {2u, 0u}) Put(pe, v, 2);
    for (std::uint32_t v : {0x100000u, 0x1000u, 0x100000u, 0x1000u, 0u, 16u}) Put(pe, v, 4);
    pe += std::string(16 * 8, '\0');
    pe += std::string(".text\0\0\0", 8);
    for (std::uint32_t v : {0x200u, 0x1000u, 0x200u, 0x200u, 0u, 0u}) Put(pe, v, 4);
    Put(pe, 0, 4);
    Put(pe, 0x60000020, 4);
    // The code byte has to land at 0x200, the file offset given in the section header.
    pe.resize(0x200, '\0');
    pe += '\xC3';
    pe.resize(0x400, '\0');
    return pe;
}

}  // namespace autorun::test
