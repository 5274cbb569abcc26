#pragma once
// Capital letters, digits and a few signs drawn as 5 x 7 blocks: the lettering of the artwork,
// so that no font file is needed at build time.
#include <string_view>

#include "raster.h"

namespace autorun::artwork {

constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;

// Width in pixels of the text drawn with blocks of the given size (one block between letters).
int BlockTextWidth(std::string_view text, int block);

// Draws the text with its top-left corner at (x, y); characters without a glyph are blanks.
void DrawBlockText(Raster& raster, int x, int y, std::string_view text, int block, Rgb colour);

}  // namespace autorun::artwork
