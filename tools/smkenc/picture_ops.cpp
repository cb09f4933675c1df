/*
 * Two RGB24 transformations applied before encoding: a bilinear resize and a halving of the
 * height. Both read packed rows of width × 3 bytes and return a new buffer, leaving the input
 * untouched; resizeRgb returns a copy when the size does not change.
 */
#include "picture_ops.h"

#include <algorithm>
#include <cmath>

namespace smkenc {

std::vector<uint8_t> resizeRgb(const std::vector<uint8_t>& rgb, unsigned w, unsigned h,
                               unsigned outW, unsigned outH) {
  if (w == outW && h == outH) return rgb;
  std::vector<uint8_t> out(size_t(outW) * outH * 3);
  for (unsigned y = 0; y < outH; ++y) {
    // Maps the centre of the output row back into the source. For 240 → 120, row 0 gives sy = 0.5,
    // halfway between source rows 0 and 1. The clamp keeps edge rows inside the picture.
    double sy = std::clamp((y + 0.5) * h / outH - 0.5, 0.0, double(h - 1));
    unsigned y0 = unsigned(sy), y1 = std::min(y0 + 1, h - 1);
    double fy = sy - y0;
    for (unsigned x = 0; x < outW; ++x) {
      double sx = std::clamp((x + 0.5) * w / outW - 0.5, 0.0, double(w - 1));
      unsigned x0 = unsigned(sx), x1 = std::min(x0 + 1, w - 1);
      double fx = sx - x0;
      for (int c = 0; c < 3; ++c) {
        auto at = [&](unsigned xx, unsigned yy) {
          return double(rgb[(size_t(yy) * w + xx) * 3 + c]);
        };
        double v = (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
                   (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
        out[(size_t(y) * outW + x) * 3 + c] = uint8_t(std::lround(v));
      }
    }
  }
  return out;
}

std::vector<uint8_t> halveHeight(const std::vector<uint8_t>& rgb, unsigned w, unsigned h,
                                 bool average) {
  const unsigned outH = h / 2;
  const size_t row = size_t(w) * 3;
  std::vector<uint8_t> out(row * outH);
  for (unsigned y = 0; y < outH; ++y)
    for (size_t i = 0; i < row; ++i) {
      unsigned a = rgb[2 * y * row + i], b = rgb[(2 * y + 1) * row + i];
      // Rounds the average of the two lines half up, e.g. 3 and 4 give 4. Without averaging the
      // even line is kept. With an odd height the last line is never read.
      out[y * row + i] = uint8_t(average ? (a + b + 1) / 2 : a);
    }
  return out;
}

}  // namespace smkenc
