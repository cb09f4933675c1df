/*
 * Places the program's screen on the output for each scale mode and maps output pixels back to
 * screen pixels. fitScreen chooses a size through wholeScale or fitted and places it with centred;
 * screenPointAt undoes that placement one axis at a time. All of it is integer arithmetic, widened
 * to 64 bits where products could overflow an int.
 */
#include "viewport.h"

#include <algorithm>
#include <cstdint>

namespace win32 {
namespace {

// An odd leftover pixel goes to the right or bottom bar through integer division; the offset is
// negative when the picture is larger than the output, as in the native mode.
Viewport centred(PixelSize output, int width, int height, bool smooth) {
  return Viewport{(output.width - width) / 2, (output.height - height) / 2, width, height, smooth};
}

// 0 when the screen is larger than the output on either axis; 640x480 in 1920x1080 gives min(3, 2)
// = 2.
int wholeScale(PixelSize screen, PixelSize output) {
  return std::min(output.width / screen.width, output.height / screen.height);
}

// The largest size of the screen's aspect that fits the output, rounded to whole pixels.
Viewport fitted(PixelSize screen, PixelSize output) {
  const int64_t sw = screen.width, sh = screen.height, ow = output.width, oh = output.height;
  // Compares the aspects by cross-multiplying, so no fraction is needed: when this holds, the
  // width limits. For 640x480 in 1920x1080, 921600 > 691200, so the height limits and the width is
  // (691200 + 240) / 480 = 1440.
  if (ow * sh <= oh * sw) {
    return centred(output, output.width, static_cast<int>((ow * sh + sw / 2) / sw), true);
  }
  return centred(output, static_cast<int>((oh * sw + sh / 2) / sh), output.height, true);
}

// The screen coordinate under output coordinate `at` along one axis: the centre of output
// pixel `at` lies (at - offset + 1/2) output pixels into the picture.
int screenCoordinateAt(int at, int offset, int shown, int size) {
  if (shown <= 0) return 0;
  // Doubling keeps the half pixel exact: at 5, offset 0, shown 1280, size 640 gives 11 * 640 /
  // 2560 = 2.
  const int64_t into = 2 * (static_cast<int64_t>(at) - offset) + 1;
  const int64_t coordinate = into * size / (2 * static_cast<int64_t>(shown));
  return static_cast<int>(std::clamp<int64_t>(coordinate, 0, size - 1));
}

}  // namespace

Viewport fitScreen(PixelSize screen, PixelSize output, ScaleMode mode) {
  if (screen.width <= 0 || screen.height <= 0 || output.width <= 0 || output.height <= 0) {
    return Viewport{};
  }
  const int whole = wholeScale(screen, output);
  switch (mode) {
    case ScaleMode::kNative:
      return centred(output, screen.width, screen.height, false);
    case ScaleMode::kStretch:
      return Viewport{0, 0, output.width, output.height, true};
    case ScaleMode::kSmooth:
      return fitted(screen, output);
    case ScaleMode::kInteger:
      break;
    case ScaleMode::kAuto:
      // For 640x480 in 1080 lines, 2 * 480 * 100 = 96000 is not below 1080 * 85 = 91800, so the 2x
      // whole scale is kept.
      if (static_cast<int64_t>(whole) * screen.height * 100 <
          static_cast<int64_t>(output.height) * kSharpHeightPercent) {
        return fitted(screen, output);
      }
      break;
  }
  // Reached when the screen is larger than the output on either axis, as in kInteger.
  if (whole < 1) return fitted(screen, output);
  return centred(output, whole * screen.width, whole * screen.height, false);
}

ScreenPoint screenPointAt(const Viewport& viewport, PixelSize screen, int x, int y) {
  return ScreenPoint{screenCoordinateAt(x, viewport.x, viewport.width, screen.width),
                     screenCoordinateAt(y, viewport.y, viewport.height, screen.height)};
}

}  // namespace win32
