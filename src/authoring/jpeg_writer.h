#pragma once
// The pictures of a new medium project: plain JPEG pictures an author replaces with their own.
#include <string>

namespace autorun {

enum class StarterPicture {
    Menu,        // a dark ground, lighter at the top, with a darker panel where the menu buttons stand
    Components,  // a light ground with a dark band at the top
};

// A baseline JPEG for a window of width x height pixels, drawn at `density` picture pixels per
// window pixel (2: the same picture at twice the size, as sharp, for dense screens). Throws
// Error for a picture side below 1 or above 4096.
std::string DrawStarterPicture(StarterPicture kind, int width, int height, int density = 1);

}  // namespace autorun
