// The tests' real files on Windows: temporary folders, files, ZIP archives written here
// (stored or deflated with zlib), and programs run with CreateProcessA.
#include <windows.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "test_support.h"

namespace autorun::test {

// Names each folder from the process id and a counter shared by all instances in the process, so
// two live objects get different folders. create_directory returns false when the folder already
// exists, for example one left by an earlier process with the same id, and the loop then tries the
// next number. Other failures throw.
TempDir::TempDir() {
    static unsigned counter = 0;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        const std::filesystem::path candidate =
            base / ("autorun-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate.string();
            return;
        }
    }
}

// The error_code overload keeps a failed removal from throwing out of the destructor; whatever
// could not be deleted stays on disk.
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// The old directory is saved in the initialiser, before the change. If the change throws, the
// destructor does not run and the directory is still the old one.
ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& directory)
    : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(directory);
}

// The current directory belongs to the whole process. Windows does not remove a folder that is a
// current directory, so an object pointing into a TempDir must be destroyed before that TempDir.
ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode stops the stream from turning each line feed into a carriage return and line
    // feed, which would corrupt archives.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // This also catches a failed open, because the stream is then already in a failed state.
    if (!out) throw std::runtime_error("cannot write " + path);
}

namespace {

// ZIP numbers are stored low byte first: 0x1234 becomes the bytes 34 12.
void Put16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string RawDeflate(const std::string& bytes) {
    z_stream stream{};
    // Negative window bits select raw deflate, without the zlib header and checksum, which is the
    // form ZIP method 8 holds.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // With room for the worst case, a single deflate call with Z_FINISH can take all the input and
    // end the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Freed before the result is checked, so the throw below does not leak zlib's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

}  // namespace

// One pass fills two strings: archive takes each local header, name and data, while directory
// collects the matching central records. The directory can only follow once all entries are
// placed, and the end record comes last.
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    std::string archive;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const std::string data = entry.stored ? entry.bytes : RawDeflate(entry.bytes);
        // The checksum covers the original bytes, even when the entry is deflated.
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(entry.bytes.data()), static_cast<uInt>(entry.bytes.size())));
        // Taken before the local header is appended, since the central record must point at that
        // header. A stored first entry a.txt of 3 bytes takes 30 + 5 + 3 bytes, so the second
        // entry's offset is 38.
        const auto offset = static_cast<std::uint32_t>(archive.size());
        const unsigned method = entry.stored ? 0 : 8;
        std::string common;  // version needed .. name length, shared by both headers
        Put16(common, 20);
        // No flags: the sizes and checksum stand in the header itself instead of following the
        // data.
        Put16(common, 0);
        Put16(common, method);
        Put32(common, 0);  // time and date
        Put32(common, crc);
        Put32(common, static_cast<std::uint32_t>(data.size()));
        Put32(common, static_cast<std::uint32_t>(entry.bytes.size()));
        Put16(common, static_cast<unsigned>(entry.name.size()));
        Put32(archive, 0x04034b50);
        archive += common;
        Put16(archive, 0);  // extra length
        archive += entry.name + data;
        Put32(directory, 0x02014b50);
        Put16(directory, 20);  // version made by
        directory += common;
        Put16(directory, 0);  // extra
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, offset);
        directory += entry.name;
    }
    // Must be read before the directory is appended, as the end record gives where the directory
    // starts.
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Put32(archive, 0x06054b50);
    Put16(archive, 0);
    Put16(archive, 0);
    // The entry count is written twice: for this disk and for the whole archive.
    Put16(archive, static_cast<unsigned>(entries.size()));
    Put16(archive, static_cast<unsigned>(entries.size()));
    Put32(archive, static_cast<std::uint32_t>(directory.size()));
    Put32(archive, directoryOffset);
    Put16(archive, 0);
    WriteFile(path, archive);
}

namespace {

// Quotes a word for the command line the C runtime splits again.
std::string QuoteWord(const std::string& word) {
    // An empty word must be quoted too, or it would vanish from the child's arguments.
    if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) return word;
    std::string quoted = "\"";
    for (char c : word) {
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

// Environment changes are made in this process around the start: the child inherits them.
RunResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                     const std::string& directory) {
    std::string line;
    for (const std::string& word : argv) line += (line.empty() ? "" : " ") + QuoteWord(word);
    std::vector<std::pair<std::string, std::string>> saved;
    for (const std::string& assignment : environment) {
        // A leading minus removes the variable (-NAME); otherwise the form is NAME=value. The
        // string must not be empty, because front() is read.
        const bool remove = assignment.front() == '-';
        const std::string name = remove ? assignment.substr(1) : assignment.substr(0, assignment.find('='));
        char previous[32768];
        const DWORD length = GetEnvironmentVariableA(name.c_str(), previous, sizeof previous);
        // Length 0 is saved as the marker \x01, which the restoring loop turns into a removal.
        saved.emplace_back(name, length == 0 ? std::string("\x01") : std::string(previous, length));
        SetEnvironmentVariableA(name.c_str(), remove ? nullptr : assignment.substr(name.size() + 1).c_str());
    }
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) throw std::runtime_error("CreatePipe failed");
    // Both pipe ends were created inheritable; the child should receive only the writing one.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    // Error output goes to this process's own stream and is not part of result.out.
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    // With no application name given, the system takes the program from the first word of the
    // line. Handle inheritance must be on for the standard handles to reach the child.
    const BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        directory.empty() ? nullptr : directory.c_str(), &startup, &process);
    // Restored before the outcome is looked at, so a failed start leaves no changes behind either.
    for (const auto& [name, value] : saved) {
        SetEnvironmentVariableA(name.c_str(), value == "\x01" ? nullptr : value.c_str());
    }
    // While this process held a writing end, the read loop would never see the end of the pipe.
    CloseHandle(writeEnd);
    RunResult result;
    if (!started) {
        CloseHandle(readEnd);
        return result;
    }
    // Output is drained before waiting: a child that fills the pipe blocks until someone reads, so
    // waiting first could hang both.
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) result.out.append(buffer, got);
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    // The unsigned code is converted to int, so 0xFFFFFFFF is reported as -1.
    result.status = static_cast<int>(code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return result;
}

}  // namespace autorun::test
