/*
 * Copies a frame's changed rectangles, given in buffer coordinates, from the coded picture into
 * the buffer's pixels, translating colours through the ColourMap.
 */
#include "frame_copy.h"

#include <cstring>

namespace vid {

void copyRects(const smk::Picture& picture, const Placement& place,
               std::span<const smk::Rect> rects, const ColourMap& colours, uint8_t* pixels) {
  const uint32_t factor = rowFactor(place.yScale);
  for (const smk::Rect& r : rects) {
    for (uint32_t row = r.y; row < r.y + r.height; ++row) {
      uint8_t* dst = pixels + size_t{row} * place.width + r.x;
      const uint32_t displayed = row - place.y;
      if (place.yScale == smk::YScale::kInterlaced && displayed % 2 == 1) {
        std::memset(dst, colours.black, r.width);
        continue;
      }
      // With place.y 10 in a doubled movie, buffer row 15 is displayed row 5 and coded row 2.
      const uint32_t codedRow = displayed / factor;
      const uint32_t codedColumn = r.x - place.x;
      // Rows outside the coded picture are left as they were.
      if (codedRow >= picture.height || codedColumn + r.width > picture.width) continue;
      const uint8_t* src = picture.pixels + size_t{codedRow} * picture.pitch + codedColumn;
      if (colours.identity) {
        std::memcpy(dst, src, r.width);
      } else {
        for (uint32_t i = 0; i < r.width; ++i) dst[i] = colours.index[src[i]];
      }
    }
  }
}

}  // namespace vid
