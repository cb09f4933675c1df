/*
 * Chooses the source picture as the header describes, then fills each output pixel by copying one
 * RGBA source pixel found with integer arithmetic on pixel centres.
 */
#include "picture_of_side.h"

#include <cstddef>
#include <cstring>

namespace iconpng {

Picture pictureOfSide(const std::vector<Picture>& pictures, int side) {
  const Picture* source = nullptr;
  for (const Picture& p : pictures)
    if (side % p.side == 0 && (!source || p.side > source->side)) source = &p;
  if (!source) {
    source = &pictures.front();
    for (const Picture& p : pictures)
      if (p.side > source->side) source = &p;
  }

  Picture out{side, std::vector<uint8_t>(std::size_t(side) * side * 4)};
  for (int y = 0; y < side; ++y) {
    // The source pixel whose centre lies nearest the centre of the output pixel.
    const int sy = (2 * y + 1) * source->side / (2 * side);
    for (int x = 0; x < side; ++x) {
      const int sx = (2 * x + 1) * source->side / (2 * side);
      std::memcpy(&out.rgba[(std::size_t(y) * side + x) * 4],
                  &source->rgba[(std::size_t(sy) * source->side + sx) * 4], 4);
    }
  }
  return out;
}

}  // namespace iconpng
