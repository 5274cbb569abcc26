#pragma once
// Colour values as the launcher's configuration and controls carry them: signed 32 bits; from 0
// upward red in bits 0-7, green 8-15, blue 16-23; a negative value names a system colour by
// its low byte (clBtnFace = 0xFF00000F is system colour 15, the button face).
#include <cstdint>

namespace autorun {

using TColor = std::int32_t;

constexpr TColor RgbColor(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<unsigned>(index)); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);

// The colour as a plain RGB value (red in bits 0-7, green 8-15, blue 16-23): system colours
// through the default colour table, an index the table does not know as black.
std::uint32_t ColorToRgb(TColor color);

}  // namespace autorun
