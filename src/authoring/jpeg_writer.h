#pragma once
// The pictures of a new medium project: plain JPEG pictures an author replaces with their own.
#include <string>

namespace autorun {

enum class StarterPicture {
    Menu,        // a dark ground, lighter at the top, with a darker panel where the menu buttons stand
    Components,  // a light ground with a dark band at the top
};

// A baseline JPEG of width x height pixels. Throws Error for a size below 1 or above 4096.
std::string DrawStarterPicture(StarterPicture kind, int width, int height);

}  // namespace autorun
