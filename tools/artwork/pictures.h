#pragma once
// The artwork of the fictitious product "Lumen": the message dialogs' picture and the demo
// disc's two page pictures.
#include "raster.h"

namespace autorun::artwork {

constexpr int kDialogWidth = 450;
constexpr int kDialogHeight = 333;

// Black band with the white logo across the top, plain light grey field (the message lies
// between y = 70 and 302, the buttons between 277 and 299), black band along the bottom.
// `scale` 2 draws the same picture at twice the size, for dense screens.
Raster DrawDialogPicture(int scale = 1);

// The menu page: the product's name and light on a dark ground; the menu buttons (white text)
// stand on a darker panel at the left, x 10..200, y 140..370. For a window of width x height;
// `scale` 2 draws the same picture at twice the size, for dense screens.
Raster DrawMainPicture(int width, int height, int scale = 1);

// The component page: a dark header with the logo, a light body with a framed area for the
// title and the check list at the left (x 14..345, y 138..358) and a white panel for the
// component description at the right (x 350..572, y 92..356). `scale` as for the menu page.
Raster DrawSecondPicture(int width, int height, int scale = 1);

}  // namespace autorun::artwork
