// Writes the tree the pack benchmark packs: FILES files of about TOTAL_MB megabytes in all, in
// three kinds as a medium holds them: text (documents, scripts, properties), already compressed
// data (pictures, archives: random bytes) and binaries (slices of the system's own libraries).
// The same arguments on the same machine give the same tree.
//   bench_pack_tree DIR [FILES] [TOTAL_MB]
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
        if (entry.is_regular_file() && entry.path().string().find(".so") != std::string::npos) libraries.push_back(entry.path());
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
    static const char* const words[] = {
        "install", "the", "medium", "launcher", "component", "Button", "Text=", "Action", "setup", "\n", "if [ -f",
        "then", "fi\n", "echo", "<p>", "</p>\n", "disc", "version", "5.2", "Windows", "Linux", "--edition", "ENT"};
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_pack_tree DIR [FILES] [TOTAL_MB]\n";
        return 2;
    }
    const fs::path root = argv[1];
    const int files = argc > 2 ? std::stoi(argv[2]) : 5000;
    const std::size_t total = (argc > 3 ? std::stoul(argv[3]) : 150) << 20;
    const std::size_t average = total / static_cast<std::size_t>(files);
    const std::string binaries = SystemBinaries(total / 3 + (1 << 20));
    std::mt19937 random(20261216);
    std::size_t binaryAt = 0;
    for (int i = 0; i < files; ++i) {
        // Sizes from a few bytes to four times the average, a few large ones.
        std::size_t size = static_cast<std::size_t>(random() % (2 * average)) + 1;
        if (i % 500 == 7) size = average * 40;
        const int kind = i % 3;
        const fs::path path = root / ("dir" + std::to_string(i % 40)) /
                              ("file" + std::to_string(i) + (kind == 0 ? ".txt" : kind == 1 ? ".jpg" : ".bin"));
        std::string bytes;
        if (kind == 0) bytes = Text(random, size);
        else if (kind == 1) bytes = Noise(random, size);
        else {
            if (binaryAt + size > binaries.size()) binaryAt = 0;
            bytes = binaries.substr(binaryAt, size);
            binaryAt += size;
        }
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
