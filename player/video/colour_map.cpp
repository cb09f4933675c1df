/*
 * Maps movie palette indices to buffer palette indices: the identity when the buffer's palette
 * equals the movie's over the full range, otherwise each movie colour's nearest allowed entry by
 * squared RGB distance; black is matched the same way for the blank lines.
 */
#include "colour_map.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vid {

namespace {

int distance(const uint8_t* a, const uint8_t* b) {
  const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
  return dr * dr + dg * dg + db * db;
}

// Keeps the first of equal distances and stops at an exact match; (10, 20, 30) against (12, 18,
// 30) scores 4 + 4 + 0 = 8.
uint8_t nearest(const uint8_t* colour, const uint8_t* table, uint32_t first, uint32_t end) {
  uint32_t best = first;
  int bestDistance = INT_MAX;
  for (uint32_t i = first; i < end && bestDistance > 0; ++i) {
    const int d = distance(colour, table + 3 * i);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

ColourMap ColourMap::match(const uint8_t* movie, const uint8_t* table, uint32_t first,
                           uint32_t count) {
  first = std::min<uint32_t>(first, kPaletteEntries - 1);
  const uint32_t end =
      count == 0 ? kPaletteEntries : std::min<uint32_t>(kPaletteEntries, first + count);
  ColourMap map;
  static constexpr uint8_t kBlack[3] = {0, 0, 0};
  if (first == 0 && end == kPaletteEntries && std::memcmp(movie, table, kPaletteBytes) == 0) {
    for (size_t i = 0; i < kPaletteEntries; ++i) map.index[i] = static_cast<uint8_t>(i);
    map.black = nearest(kBlack, table, 0, kPaletteEntries);
    return map;
  }
  map.identity = false;
  for (size_t i = 0; i < kPaletteEntries; ++i)
    map.index[i] = nearest(movie + 3 * i, table, first, end);
  map.black = nearest(kBlack, table, first, end);
  return map;
}

}  // namespace vid
