/*
 * Keeps a region as a list of half-open rectangles, each including its left and top edges and
 * excluding its right and bottom edges. add subtracts a rectangle before appending it, so the
 * rectangles never overlap, and the pixel loops in draw visit each pixel once. subtract splits
 * rectangles into pieces, intersect clips them and offset moves them. No call ever merges pieces,
 * so a region's rectangle count can only grow with use.
 */
#include "region.h"

#include <algorithm>

namespace win32 {

bool rectEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT rectIntersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // An empty intersection is always returned as all zeros, so callers need only rectEmpty to test
  // it.
  return rectEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

// The box around all the rectangles; an empty region gives all zeros.
RECT Region::bounds() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b = RECT{std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
             std::max(b.bottom, r.bottom)};
  }
  return b;
}

void Region::add(const RECT& rect) {
  if (rectEmpty(rect)) return;
  // Removing the new rectangle's area first keeps the no-overlap rule.
  subtract(rect);
  rects_.push_back(rect);
}

void Region::add(const Region& other) {
  for (const RECT& r : other.rects_) add(r);
}

// Cutting (3, 3, 5, 5) from (0, 0, 10, 10) leaves (0, 0, 10, 3) above, (0, 5, 10, 10) below, (0,
// 3, 3, 5) to the left and (5, 3, 10, 5) to the right.
void Region::subtract(const RECT& cut) {
  if (rectEmpty(cut)) return;
  std::vector<RECT> out;
  for (const RECT& r : rects_) {
    RECT i = rectIntersection(r, cut);
    if (rectEmpty(i)) {
      out.push_back(r);
      continue;
    }
    // Up to four pieces: the bands above and below the cut, and the parts left and right of it.
    if (r.top < i.top) out.push_back({r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom) out.push_back({r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left) out.push_back({r.left, i.top, i.left, i.bottom});
    if (i.right < r.right) out.push_back({i.right, i.top, r.right, i.bottom});
  }
  rects_ = std::move(out);
}

void Region::intersect(const RECT& rect) {
  std::vector<RECT> out;
  for (const RECT& r : rects_) {
    RECT i = rectIntersection(r, rect);
    if (!rectEmpty(i)) out.push_back(i);
  }
  rects_ = std::move(out);
}

// Keeps every non-empty overlap of a rectangle here with one of `other`. Disjoint rectangles on
// both sides give disjoint overlaps.
void Region::intersect(const Region& other) {
  std::vector<RECT> out;
  for (const RECT& a : rects_) {
    for (const RECT& b : other.rects_) {
      RECT i = rectIntersection(a, b);
      if (!rectEmpty(i)) out.push_back(i);
    }
  }
  rects_ = std::move(out);
}

void Region::offset(int dx, int dy) {
  for (RECT& r : rects_) r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace win32
