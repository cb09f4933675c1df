// Regions: sets of pixels kept as disjoint rectangles, for update areas and clipping.
#pragma once

#include <vector>

#include "win32/types.h"

namespace win32 {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect) { add(rect); }

  bool empty() const { return rects_.empty(); }
  const std::vector<RECT>& rects() const { return rects_; }
  // The smallest rectangle holding the region; empty (all zero) for an empty region.
  RECT bounds() const;

  void add(const RECT& rect);
  void add(const Region& other);
  void subtract(const RECT& rect);
  void intersect(const RECT& rect);
  void intersect(const Region& other);
  void offset(int dx, int dy);
  void clear() { rects_.clear(); }

 private:
  std::vector<RECT> rects_;
};

bool rectEmpty(const RECT& r);
RECT rectIntersection(const RECT& a, const RECT& b);

}  // namespace win32
