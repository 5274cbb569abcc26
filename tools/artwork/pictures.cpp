/*
 * Paints the message dialog's picture and the two menu page backgrounds, each into a new raster
 * that is returned to the caller. Layout lengths are given for scale 1 and multiplied by the
 * scale, so a larger scale gives the same picture with more pixels. Painting runs from back to
 * front: later shapes cover earlier ones, and the order of calls matters. The three pictures share
 * the colours below and the brand, which combines the logo with block lettering.
 */
#include "pictures.h"

#include <cmath>

#include "block_font.h"

namespace autorun::artwork {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kFieldGrey{227, 227, 227};
constexpr Rgb kMidGrey{140, 140, 140};
constexpr Rgb kNightTop{14, 30, 58};
constexpr Rgb kNightBottom{3, 8, 20};
constexpr Rgb kLampLight{255, 200, 106};
constexpr Rgb kAccent{240, 160, 48};
constexpr Rgb kPaper{238, 240, 244};
constexpr Rgb kFrame{190, 196, 206};

// The lamp: a ring around a bright core with eight short rays; size 1 is 44 pixels across.
void DrawLogo(Raster& raster, double cx, double cy, double size, Rgb colour) {
    raster.FillRing(cx, cy, 13 * size, 9 * size, colour);
    // An inner radius of 0 makes the ring a solid disc.
    raster.FillRing(cx, cy, 5 * size, 0, colour);
    constexpr double kPi = 3.14159265358979323846;
    for (int ray = 0; ray < 8; ++ray) {
        const double angle = ray * kPi / 4;
        const double c = std::cos(angle), s = std::sin(angle);
        const double half = 1.4 * size, from = 16 * size, to = 21 * size;
        // Each corner lies on the ray's centre line, moved half the ray's width to one side. At
        // size 1, ray 0 has the corners (16, 1.4), (16, -1.4), (21, -1.4), (21, 1.4) from the
        // centre. They must stay in outline order, or the edges would cross.
        raster.FillPolygon({{cx + c * from - s * half, cy + s * from + c * half},
                            {cx + c * from + s * half, cy + s * from - c * half},
                            {cx + c * to + s * half, cy + s * to - c * half},
                            {cx + c * to - s * half, cy + s * to + c * half}},
                           colour);
    }
}

// Logo and name side by side; the name's blocks are `block` pixels and the logo's rays reach a
// little above and below the name. Returns the right edge of the name.
int DrawBrand(Raster& raster, int x, int centreY, int block, Rgb colour) {
    // The rays reach 21 units, so this makes the logo's radius 0.85 of the name's height. With
    // block 3 the name is 21 pixels high and the radius is 17.85.
    const double logoSize = block * kGlyphRows * 0.85 / 21;
    DrawLogo(raster, x + 21 * logoSize, centreY, logoSize, colour);
    // The logo spans 42 units from x, which leaves a gap of 6 before the name.
    const int nameX = x + static_cast<int>(48 * logoSize);
    DrawBlockText(raster, nameX, centreY - block * kGlyphRows / 2, "LUMEN", block, colour);
    return nameX + BlockTextWidth("LUMEN", block);
}

void DrawNightSky(Raster& raster, int y, int height) {
    raster.VerticalGradient(0, y, raster.Width(), height, kNightTop, kNightBottom);
}

}  // namespace

Raster DrawDialogPicture(int scale) {
    const int width = kDialogWidth * scale, height = kDialogHeight * scale;
    Raster raster(width, height, kFieldGrey);
    raster.FillRect(0, 0, width, 52 * scale, kBlack);
    DrawBrand(raster, 10 * scale, 26 * scale, 3 * scale, kWhite);
    const char* const kind = "SETUP";
    // Subtracting the text's width aligns it to the right, 14 units from the edge. Its height is
    // 14, so starting at 19 centres it on 26, like the brand.
    DrawBlockText(raster, width - 14 * scale - BlockTextWidth(kind, 2 * scale), 19 * scale, kind, 2 * scale, kMidGrey);
    raster.FillRect(0, 306 * scale, width, height - 306 * scale, kBlack);
    return raster;
}

Raster DrawMainPicture(int windowWidth, int windowHeight, int scale) {
    const int width = windowWidth * scale, height = windowHeight * scale;
    Raster raster(width, height, kBlack);
    DrawNightSky(raster, 0, height);
    // The lamp follows the window's proportions, while the lettering and panel below keep fixed
    // places.
    const double lampX = width * 0.74, lampY = height * 0.42;
    raster.Glow(lampX, lampY, height * 0.75, kLampLight, 0.55);
    for (int ring = 1; ring <= 4; ++ring) {
        // At a height of 400 the radii are 48, 96, 144 and 192, with opacity falling from 0.18 to
        // 0.045.
        const double radius = height * 0.12 * ring;
        raster.FillRing(lampX, lampY, radius + scale, radius, kLampLight, 0.18 / ring);
    }
    // At a height of 400 the size is 2.2 and the rays reach about 46 pixels, just inside the first
    // ring.
    DrawLogo(raster, lampX, lampY, height / 400.0 * 2.2, kWhite);
    DrawBrand(raster, 18 * scale, 56 * scale, 5 * scale, kWhite);
    DrawBlockText(raster, 18 * scale, 96 * scale, "STUDIO 5", 2 * scale, kLampLight);
    // Partly transparent, so the sky shows through; the solid accent strip is then painted over
    // its left edge.
    raster.FillRect(10 * scale, 140 * scale, 190 * scale, 230 * scale, kBlack, 0.35);
    raster.FillRect(10 * scale, 140 * scale, 3 * scale, 230 * scale, kAccent);
    raster.FillRect(0, height - 22 * scale, width, 22 * scale, kBlack);
    DrawBlockText(raster, 18 * scale, height - 15 * scale, "INSTALLATION DISC", scale, kMidGrey);
    return raster;
}

Raster DrawSecondPicture(int windowWidth, int windowHeight, int scale) {
    const int width = windowWidth * scale;
    Raster raster(width, windowHeight * scale, kPaper);
    const auto at = [scale](int length) { return length * scale; };
    DrawNightSky(raster, 0, at(88));
    raster.FillRect(0, at(88), width, at(3), kAccent);
    // The next word is placed from the returned edge, so it moves along if the brand's width
    // changes.
    const int nameEnd = DrawBrand(raster, at(18), at(44), at(4), kWhite);
    DrawBlockText(raster, nameEnd + at(16), at(44 - kGlyphRows), "COMPONENTS", at(2), kLampLight);
    // Each frame is a grey rectangle with a white one inset by 1 on every side, which leaves a
    // thin border.
    raster.FillRect(at(14), at(138), at(332), at(221), kFrame);
    raster.FillRect(at(15), at(139), at(330), at(219), kWhite);
    raster.FillRect(at(350), at(92), at(223), at(265), kFrame);
    raster.FillRect(at(351), at(93), at(221), at(263), kWhite);
    // Painted after the white area, as it covers that area's top 3 units.
    raster.FillRect(at(351), at(93), at(221), at(3), kAccent);
    return raster;
}

}  // namespace autorun::artwork
