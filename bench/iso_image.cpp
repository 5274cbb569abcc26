// Writes the ISO image of a folder as `autorun-disc medium --iso` does, and nothing else, for
// the image benchmark (iso_bench.sh).
//   bench_iso_image TREE IMAGE LABEL
#include <iostream>

#include "authoring/iso_image.h"
#include "platform/error.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: bench_iso_image TREE IMAGE LABEL\n";
        return 2;
    }
    try {
        autorun::WriteIsoImage({argv[1], argv[2], argv[3], autorun::SourceDateEpoch(), {}});
    } catch (const std::exception& e) {
        std::cerr << "bench_iso_image: " << autorun::UserMessage(e) << '\n';
        return 1;
    }
    return 0;
}
