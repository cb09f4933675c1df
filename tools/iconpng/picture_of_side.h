// The icon at one size, from the pictures an icon file holds.
#pragma once

#include <vector>

#include "icon_pictures.h"

namespace iconpng {

// The picture of `side` pixels: the largest picture whose side divides `side`, each pixel
// repeated a whole number of times, so that the drawing stays sharp; when none divides it, the
// largest picture scaled to the side, each output pixel taking the nearest source pixel.
// `pictures` must not be empty.
Picture pictureOfSide(const std::vector<Picture>& pictures, int side);

}  // namespace iconpng
