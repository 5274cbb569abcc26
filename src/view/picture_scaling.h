#pragma once
// Scales decoded pictures for dense screens without a toolkit, so that both faces and the
// authoring tool's preview draw the same pixels. The filter is a tent: enlarging interpolates
// between the four nearest pixels, shrinking averages every pixel an output pixel covers, so
// neither blocks nor lost lines appear at factors such as 1.25 or 0.75.
#include <cstddef>
#include <vector>

namespace autorun {

// A picture side at `scale` times its size: rounded, at least 1 pixel.
int ScaledPictureSide(int side, double scale);

// The top-left `outWidth` x `outHeight` pixels of the picture `rgb` (width x height, 3 bytes a
// pixel, rows without padding) scaled by `scale`, as 3-byte pixels. A control shows a picture
// from its top-left corner, cut at its edges: nothing beyond what it can show is made.
// `outWidth` and `outHeight` are at most the scaled picture's sides.
// How many pixels along one side of a picture (of `side` pixels) ScaleRgb reads to make
// `outSide` pixels at `scale`: given only those first pixels of each row and the first rows,
// ScaleRgb makes the same pixels as from the whole picture.
int SourceSideRead(int side, double scale, int outSide);

std::vector<unsigned char> ScaleRgb(const unsigned char* rgb, int width, int height, double scale, int outWidth,
                                    int outHeight);

}  // namespace autorun
