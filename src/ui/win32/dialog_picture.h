#pragma once
// The picture all four dialogs show behind their controls: a baseline JPEG of 450 x 333 pixels,
// drawn by the project's artwork generator at build time and compiled in.
#include <cstddef>

namespace autorun {

extern const unsigned char kDialogPicture[];
extern const std::size_t kDialogPictureSize;

}  // namespace autorun
