#include "picture_of_side.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using iconpng::Picture;

// A picture whose every pixel is distinct: red = picture side, green = x, blue = y.
Picture numbered(int side) {
  Picture p{side, {}};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      p.rgba.insert(p.rgba.end(), {static_cast<uint8_t>(side), static_cast<uint8_t>(x),
                                   static_cast<uint8_t>(y), 255});
  return p;
}

TEST(PictureOfSide, TakesTheLargestWholeDivisorElseScalesTheLargestToTheNearestPixel) {
  const std::vector<Picture> pictures{numbered(3), numbered(2)};
  struct Case {
    int side;
    int from;                   // the picture used
    std::vector<int> sourceAt;  // for each output column (and row), the source column (row)
  };
  const Case cases[] = {
      {2, 2, {0, 1}},              // held as it is
      {3, 3, {0, 1, 2}},           // held as it is
      {4, 2, {0, 0, 1, 1}},        // only 2 divides 4
      {6, 3, {0, 0, 1, 1, 2, 2}},  // both divide 6: the larger
      {5, 3, {0, 0, 1, 2, 2}},     // none divides 5: the largest, nearest pixels
      {1, 3, {1}},                 // down to the middle pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    const Picture out = iconpng::pictureOfSide(pictures, c.side);
    ASSERT_EQ(out.side, c.side);
    ASSERT_EQ(out.rgba.size(), static_cast<std::size_t>(c.side * c.side * 4));
    for (int y = 0; y < c.side; ++y) {
      for (int x = 0; x < c.side; ++x) {
        const uint8_t* p = &out.rgba[static_cast<std::size_t>((y * c.side + x) * 4)];
        EXPECT_EQ(p[0], c.from) << x << "," << y;
        EXPECT_EQ(p[1], c.sourceAt[x]) << x << "," << y;
        EXPECT_EQ(p[2], c.sourceAt[y]) << x << "," << y;
        EXPECT_EQ(p[3], 255);
      }
    }
  }
}

}  // namespace
