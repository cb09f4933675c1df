// Where the program's screen appears on the display: an old 640x480 picture on a modern
// display is shown as large as it fits with its aspect kept (black bars), sharp at whole-number
// scales and filtered otherwise; and where a point of the display falls on the screen.
#pragma once

#include "host/settings.h"

namespace win32 {

struct PixelSize {
  int width = 0;
  int height = 0;
};

struct Viewport {
  int x = 0;  // the screen's top-left corner on the output, in output pixels
  int y = 0;
  int width = 0;  // the screen's size on the output (may exceed it in the native mode)
  int height = 0;
  bool smooth = false;  // filtered scaling rather than whole pixels
};

// The whole-number scale of `mode` that fills at least this share of the output's height.
constexpr int kSharpHeightPercent = 85;

// Fits a screen of `screen` pixels into an output of `output` pixels.
//  - kInteger: the largest whole-number scale that fits (a screen larger than the output is
//    scaled down smoothly to fit);
//  - kSmooth: the largest scale that fits, aspect kept, filtered;
//  - kAuto: kInteger when that fills at least kSharpHeightPercent of the output's height,
//    else kSmooth;
//  - kStretch: the whole output, filtered;
//  - kNative: one screen pixel per output pixel.
// Whatever is left of the output is centred bars.
Viewport fitScreen(PixelSize screen, PixelSize output, ScaleMode mode);

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// The screen pixel shown under output pixel (x, y): the one whose area holds the output
// pixel's centre. Points on the bars go to the nearest screen edge, as the pointer cannot
// leave a real screen.
ScreenPoint screenPointAt(const Viewport& viewport, PixelSize screen, int x, int y);

}  // namespace win32
