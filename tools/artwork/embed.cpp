#include "embed.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace autorun::artwork {

void WriteByteArraySource(const std::string& inputPath, const std::string& outputPath, const std::string& symbol,
                          const std::string& header) {
    std::ifstream input(inputPath, std::ios::binary);
    if (!input) throw std::runtime_error("cannot read " + inputPath);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    std::ostringstream source;
    source << "// Generated from " << inputPath << " by autorun-artwork; do not edit.\n"
           << "#include \"" << header << "\"\n\nnamespace autorun {\n\n"
           << "const unsigned char " << symbol << "[] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        source << (i % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(bytes[i]) << ',';
    }
    if (bytes.empty()) source << "0";
    source << "\n};\n\nconst std::size_t " << symbol << "Size = " << bytes.size() << ";\n\n}  // namespace autorun\n";
    std::ofstream output(outputPath, std::ios::binary | std::ios::trunc);
    output << source.str();
    if (!output.flush()) throw std::runtime_error("cannot write " + outputPath);
}

}  // namespace autorun::artwork
