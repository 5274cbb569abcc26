// Writes a tree the pack benchmark packs, of three kinds of files as a medium holds them: text
// (documents, scripts, properties), already compressed data (pictures, videos, archives:
// random bytes) and binaries (slices of the system's own libraries). The same arguments on the
// same machine give the same tree.
//   bench_pack_tree DIR [FILES] [TOTAL_MB]   FILES files of about TOTAL_MB megabytes in all
//   bench_pack_tree --media DIR              a few large files of 50-200 MB, as setup programs,
//                                            cabinets and videos are, and 2,000 small ones
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string SystemBinaries(std::size_t wanted) {
    std::vector<fs::path> libraries;
    for (const auto& entry : fs::directory_iterator("/usr/lib/x86_64-linux-gnu")) {
        if (entry.is_regular_file() && entry.path().string().find(".so") != std::string::npos)
            libraries.push_back(entry.path());
    }
    std::sort(libraries.begin(), libraries.end());
    std::string bytes;
    for (const fs::path& library : libraries) {
        if (bytes.size() >= wanted) break;
        std::ifstream in(library, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    return bytes;
}

std::string Text(std::mt19937& random, std::size_t size) {
    static const char* const words[] = {"install", "the",     "medium", "launcher",  "component", "Button",
                                        "Text=",   "Action",  "setup",  "\n",        "if [ -f",   "then",
                                        "fi\n",    "echo",    "<p>",    "</p>\n",    "disc",      "version",
                                        "5.2",     "Windows", "Linux",  "--edition", "ENT"};
    std::string text;
    text.reserve(size + 16);
    while (text.size() < size) {
        text += words[random() % (sizeof words / sizeof *words)];
        text += (random() % 7 == 0) ? std::to_string(random() % 100000) : " ";
    }
    text.resize(size);
    return text;
}

std::string Noise(std::mt19937& random, std::size_t size) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// `size` bytes of binaries, the libraries over again when they run out.
std::string Binaries(const std::string& binaries, std::size_t& at, std::size_t size) {
    std::string bytes;
    while (bytes.size() < size) {
        if (at >= binaries.size()) at = 0;
        const std::string part = binaries.substr(at, size - bytes.size());
        at += part.size();
        bytes += part;
    }
    return bytes;
}

void WriteSmallFiles(const fs::path& root, int files, std::size_t total, const std::string& binaries,
                     std::mt19937& random) {
    const std::size_t average = total / static_cast<std::size_t>(files);
    std::size_t binaryAt = 0;
    for (int i = 0; i < files; ++i) {
        // Sizes from a few bytes to four times the average, a few large ones.
        std::size_t size = static_cast<std::size_t>(random() % (2 * average)) + 1;
        if (i % 500 == 7) size = average * 40;
        const int kind = i % 3;
        const fs::path path = root / ("dir" + std::to_string(i % 40)) /
                              ("file" + std::to_string(i) +
                               (kind == 0   ? ".txt"
                                : kind == 1 ? ".jpg"
                                            : ".bin"));
        if (kind == 2 && binaryAt + size > binaries.size()) binaryAt = 0;
        Write(path, kind == 0 ? Text(random, size) : kind == 1 ? Noise(random, size) : binaries.substr(binaryAt, size));
        if (kind == 2) binaryAt += size;
    }
}

// A setup program and a cabinet of binaries and pictures, a video, a manual: 470 MB in four
// files of mixed compressibility, beside 2,000 small files of 30 MB.
void WriteMedia(const fs::path& root, const std::string& binaries, std::mt19937& random) {
    constexpr std::size_t MB = 1u << 20;
    std::size_t binaryAt = 0;
    Write(root / "setup" / "setup.bin", Binaries(binaries, binaryAt, 200 * MB));
    std::string cabinet;
    for (int i = 0; i < 50; ++i) cabinet += i % 2 ? Noise(random, 2 * MB) : Binaries(binaries, binaryAt, 2 * MB);
    Write(root / "setup" / "data1.cab", cabinet);
    Write(root / "video" / "intro.mpg", Noise(random, 120 * MB));
    Write(root / "doc" / "manual.txt", Text(random, 50 * MB));
    WriteSmallFiles(root / "files", 2000, 30 * MB, binaries, random);
}

}  // namespace

int main(int argc, char** argv) {
    std::mt19937 random(20261216);
    if (argc == 3 && std::string(argv[1]) == "--media") {
        WriteMedia(argv[2], SystemBinaries(250u << 20), random);
        return 0;
    }
    if (argc < 2 || argv[1][0] == '-') {
        std::cerr << "usage: bench_pack_tree DIR [FILES] [TOTAL_MB] | --media DIR\n";
        return 2;
    }
    const int files = argc > 2 ? std::stoi(argv[2]) : 5000;
    const std::size_t total = (argc > 3 ? std::stoul(argv[3]) : 150) << 20;
    WriteSmallFiles(argv[1], files, total, SystemBinaries(total / 3 + (1 << 20)), random);
    return 0;
}
