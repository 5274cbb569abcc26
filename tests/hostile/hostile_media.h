#pragma once
// Media built as a hostile author (or a damaged disc) would have them, each from a few bytes
// of generator: archives whose headers lie about their sizes, deflate streams that inflate a
// thousandfold, huge sparse files. Shared by the bound tests and bench/hostile_inputs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace autorun::hostile {

// A properties text that configures a whole window (620 x 440, eleven buttons, button 1 shows
// an information text), with `extra` lines added to its [ENT] section.
std::string WindowProperties(const std::string& extra = "");

// One entry of a hand-made archive. `data` is what is stored; the header declares `declared`
// bytes whatever the data gives.
struct RawEntry {
    std::string name;
    std::string data;
    std::uint64_t declared = 0;
    std::uint16_t method = 8;  // 0 stored, 8 deflated
    std::uint32_t crc = 0;     // of the inflated bytes (a bomb fails before it is checked)
};

// Raw deflate data of a whole text.
RawEntry DeflatedEntry(const std::string& name, const std::string& text);

// Raw deflate data that inflates to about `inflated` bytes of zeros (about 1000 to 1), made
// from one compressed mebibyte repeated, declaring `declared` bytes.
RawEntry ZeroBombEntry(const std::string& name, std::uint64_t inflated, std::uint64_t declared);

// Writes an archive; with `zip64` every size and offset goes through ZIP64 fields.
void WriteArchive(const std::string& path, const std::vector<RawEntry>& entries, bool zip64 = false);

// A file of `size` bytes that takes disk space only for the pieces written at their offsets.
void WriteSparseFile(const std::string& path, std::uint64_t size,
                     const std::vector<std::pair<std::uint64_t, std::string>>& pieces);

void WriteTextFile(const std::string& path, const std::string& text);

// A greyscale JPEG of one flat grey. With `repeatedScans` it is progressive and its last scan
// (an empty refinement of every block) comes that many times more: valid data that libjpeg
// only warns about, and that costs a decoder a pass over every block for each.
std::string FlatJpeg(int width, int height, int repeatedScans = 0);

// A picture whose samples differ from pixel to pixel, of `components` samples a pixel (1 grey,
// 3 RGB, 4 CMYK), baseline or progressive.
std::string PatternJpeg(int width, int height, int components, bool progressive = false);

}  // namespace autorun::hostile
