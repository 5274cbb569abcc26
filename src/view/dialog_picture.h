#pragma once
// The picture all four dialogs show behind their controls: a baseline JPEG of 450 x 333 pixels,
// and the same drawn at twice the size (900 x 666) for dense screens, drawn by the project's
// artwork generator at build time and compiled in.
#include <cstddef>

namespace autorun {

extern const unsigned char kDialogPicture[];
extern const std::size_t kDialogPictureSize;
extern const unsigned char kDialogPictureDouble[];
extern const std::size_t kDialogPictureDoubleSize;

}  // namespace autorun
