// Where the SDL backend shows the program's screen on a display or window, and how the
// pointer's place maps back to the screen.
#include "backend/sdl/viewport.h"

#include <gtest/gtest.h>

namespace win32 {
namespace {

// Each case holds one fitScreen expectation: the screen size, the output size and mode, and the
// expected rectangle and filtering.
struct FitCase {
  const char* what;
  PixelSize screen;
  PixelSize output;
  ScaleMode mode;
  Viewport expected;
};

// A worked case: 640x480 on 1920x1080 in auto mode takes x2, 1280x960, centred at ((1920-1280)/2,
// (1080-960)/2) = (320, 60). On 1366x768, x1 would fill only 480/768 of the height, so auto fits
// the height smoothly, 1024x768 at x = 171. The 85% pair marks the limit: 480/564 still takes x1,
// while 480/565 does not.
const FitCase kFitCases[] = {
    {"full HD: x2, sharp", {640, 480}, {1920, 1080}, ScaleMode::kAuto, {320, 60, 1280, 960, false}},
    {"4K: x4, sharp", {640, 480}, {3840, 2160}, ScaleMode::kAuto, {640, 120, 2560, 1920, false}},
    {"laptop: x1 fills too little, smooth",
     {640, 480},
     {1366, 768},
     ScaleMode::kAuto,
     {171, 0, 1024, 768, true}},
    {"1600x900: smooth", {640, 480}, {1600, 900}, ScaleMode::kAuto, {200, 0, 1200, 900, true}},
    {"SXGA: x2 fills 94%", {640, 480}, {1280, 1024}, ScaleMode::kAuto, {0, 32, 1280, 960, false}},
    {"the screen's own size", {640, 480}, {640, 480}, ScaleMode::kAuto, {0, 0, 640, 480, false}},
    {"x1 at exactly 85%", {640, 480}, {1000, 564}, ScaleMode::kAuto, {180, 42, 640, 480, false}},
    {"x1 just under 85%", {640, 480}, {1000, 565}, ScaleMode::kAuto, {123, 0, 753, 565, true}},
    {"a tall window: bars above and below",
     {640, 480},
     {800, 1200},
     ScaleMode::kSmooth,
     {0, 300, 800, 600, true}},
    {"integer on a laptop",
     {640, 480},
     {1366, 768},
     ScaleMode::kInteger,
     {363, 144, 640, 480, false}},
    {"integer, screen larger than output",
     {800, 600},
     {640, 400},
     ScaleMode::kInteger,
     {53, 0, 533, 400, true}},
    {"auto, screen larger than output",
     {800, 600},
     {640, 400},
     ScaleMode::kAuto,
     {53, 0, 533, 400, true}},
    {"smooth on full HD", {640, 480}, {1920, 1080}, ScaleMode::kSmooth, {240, 0, 1440, 1080, true}},
    {"stretch", {640, 480}, {1366, 768}, ScaleMode::kStretch, {0, 0, 1366, 768, true}},
    {"native", {640, 480}, {1366, 768}, ScaleMode::kNative, {363, 144, 640, 480, false}},
    {"native, screen larger than output",
     {800, 600},
     {640, 480},
     ScaleMode::kNative,
     {-80, -60, 800, 600, false}},
    {"a minimised window", {640, 480}, {0, 0}, ScaleMode::kAuto, {0, 0, 0, 0, false}},
};

TEST(Viewport, FitsTheScreenAsEachModeSays) {
  for (const FitCase& c : kFitCases) {
    const Viewport v = fitScreen(c.screen, c.output, c.mode);
    EXPECT_EQ(v.x, c.expected.x) << c.what;
    EXPECT_EQ(v.y, c.expected.y) << c.what;
    EXPECT_EQ(v.width, c.expected.width) << c.what;
    EXPECT_EQ(v.height, c.expected.height) << c.what;
    EXPECT_EQ(v.smooth, c.expected.smooth) << c.what;
  }
}

// Every output pixel a screen pixel covers maps back to that screen pixel, and no other does.
TEST(Viewport, WholeNumberScalesMapEveryOutputPixelBackExactly) {
  // For the sharp cases the scale is the viewport width over the screen width, and each output
  // pixel must land on its offset divided by that scale; at x2, offsets 0 and 1 both give screen
  // pixel 0.
  const PixelSize screen{640, 480};
  for (PixelSize output : {PixelSize{640, 480}, PixelSize{1920, 1080}, PixelSize{3840, 2160}}) {
    const Viewport v = fitScreen(screen, output, ScaleMode::kAuto);
    ASSERT_FALSE(v.smooth);
    const int scale = v.width / screen.width;
    for (int x = v.x; x < v.x + v.width; ++x) {
      EXPECT_EQ(screenPointAt(v, screen, x, v.y).x, (x - v.x) / scale) << x;
    }
    for (int y = v.y; y < v.y + v.height; ++y) {
      EXPECT_EQ(screenPointAt(v, screen, v.x, y).y, (y - v.y) / scale) << y;
    }
  }
}

// Under filtering, the output pixel at the centre of a screen pixel's area maps back to it,
// and the mapping never goes backwards.
TEST(Viewport, EveryModeFindsEachScreenPixelAtItsCentre) {
  const PixelSize screen{640, 480};
  const PixelSize outputs[] = {{1366, 768}, {1920, 1080}, {1000, 1000}, {643, 481}, {800, 600}};
  for (ScaleMode mode : {ScaleMode::kAuto, ScaleMode::kSmooth, ScaleMode::kStretch}) {
    for (PixelSize output : outputs) {
      const Viewport v = fitScreen(screen, output, mode);
      int previous = 0;
      for (int sx = 0; sx < screen.width; ++sx) {
        // centre is the middle of screen pixel sx's span, rounded down and computed in 64 bits.
        // With width 1024 over 640, sx = 1 gives v.x + 3 * 1024 / 1280 = v.x + 2.
        const int centre =
            v.x + static_cast<int>((2 * sx + 1) * int64_t{v.width} / (2 * screen.width));
        ASSERT_EQ(screenPointAt(v, screen, centre, v.y).x, sx) << output.width << " " << sx;
      }
      // previous starts at 0 and must never exceed the next mapped x, so the mapping never goes
      // backwards along the row.
      for (int x = v.x; x < v.x + v.width; ++x) {
        const int at = screenPointAt(v, screen, x, v.y).x;
        ASSERT_GE(at, previous);
        previous = at;
      }
      for (int sy = 0; sy < screen.height; ++sy) {
        const int centre =
            v.y + static_cast<int>((2 * sy + 1) * int64_t{v.height} / (2 * screen.height));
        ASSERT_EQ(screenPointAt(v, screen, v.x, centre).y, sy) << output.height << " " << sy;
      }
    }
  }
}

TEST(Viewport, PointsOnTheBarsGoToTheNearestEdge) {
  const PixelSize screen{640, 480};
  // This viewport is {320, 60, 1280, 960}. The point (319, 59) lies on the bars and clamps to (0,
  // 0). x = 1600 is one past the right edge and clamps to 639, while y = 500 maps to (500 - 60) /
  // 2 = 220.
  const Viewport v = fitScreen(screen, {1920, 1080}, ScaleMode::kAuto);
  struct {
    int x, y, sx, sy;
  } cases[] = {{0, 0, 0, 0}, {319, 59, 0, 0}, {1919, 1079, 639, 479}, {1600, 500, 639, 220}};
  for (const auto& c : cases) {
    const ScreenPoint p = screenPointAt(v, screen, c.x, c.y);
    EXPECT_EQ(p.x, c.sx) << c.x;
    EXPECT_EQ(p.y, c.sy) << c.y;
  }
  // A default Viewport, like the minimised case, maps any point to (0, 0).
  const ScreenPoint none = screenPointAt(Viewport{}, screen, 10, 10);
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.y, 0);
}

TEST(Viewport, NativeModeIsOneToOne) {
  const PixelSize screen{800, 600};
  const Viewport v = fitScreen(screen, {640, 480}, ScaleMode::kNative);
  // Here v.x is -80, so output x 0 is screen pixel 80, and each output pixel after it is one
  // screen pixel further.
  for (int x : {0, 1, 320, 639}) EXPECT_EQ(screenPointAt(v, screen, x, 0).x, x + 80);
}

}  // namespace
}  // namespace win32
