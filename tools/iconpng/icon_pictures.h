// The pictures of a Windows .ico file as RGBA pixels: each image's colours and its transparency
// mask, as the desktop draws the icon.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace iconpng {

struct Picture {
  int side = 0;               // icons are square
  std::vector<uint8_t> rgba;  // side x side pixels, rows top to bottom, 4 bytes each
};

// The pictures in the order of the file's directory, or, when `error` is not empty, why the
// file could not be read (and no pictures).
struct IconPictures {
  std::vector<Picture> pictures;
  std::string error;
};

// Reads images of 1, 4 or 8 bits a pixel with their colour table; other depths and
// PNG-compressed images are reported as unsupported.
IconPictures readIconPictures(std::span<const uint8_t> file);

}  // namespace iconpng
