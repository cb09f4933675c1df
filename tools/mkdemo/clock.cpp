// A station clock at 800x600: the second hand ticks, a pendulum swings, and at the full
// minute a bell strikes; tick and tock come from the left and the right.
#include <cmath>
#include <cstdio>

#include "movies.h"
#include "palette_util.h"
#include "synth.h"

namespace mkdemo {

namespace {

// 12 seconds at 10 fps gives 120 frames.
constexpr unsigned kW = 800, kH = 600, kFps = 10, kFrames = 12 * kFps;
// The start time is in seconds since midnight, 8 seconds before the full minute.
constexpr double kStart = 10 * 3600 + 9 * 60 + 52;  // 10:09:52, the bell at 10:10:00

}  // namespace

DemoMovie makeClock() {
  smk::enc::MovieSettings s;
  s.width = kW;
  s.height = kH;
  s.frameRate = smk::enc::frameRateCode(kFps).value();
  // Frame 45, at 4.5 s, becomes the screenshot.
  MovieBuilder movie(s, 45);

  enum : uint8_t { kBack = 0, kFace, kRim, kMark, kHand, kRed, kBrass, kText, kWood };
  smk::enc::Palette6 pal{};
  pal[kBack] = c6({24, 28, 36});
  pal[kFace] = c6({245, 242, 230});
  pal[kRim] = c6({90, 95, 105});
  pal[kMark] = c6({30, 30, 30});
  pal[kHand] = c6({15, 15, 20});
  pal[kRed] = c6({210, 30, 30});
  pal[kBrass] = c6({200, 160, 60});
  pal[kText] = c6({200, 205, 215});
  pal[kWood] = c6({80, 50, 30});

  const double cx = kW / 2.0, cy = 250, r = 200;
  for (unsigned f = 0; f < kFrames; ++f) {
    const double t = double(f) / kFps;
    const double now = kStart + std::floor(t);  // the hands move once a second
    // A fresh canvas each frame. Later drawing overwrites earlier drawing, so the rim and face
    // drawn below cover the top of the pendulum rod.
    Canvas c(kW, kH, kBack);
    c.fillRect(int(cx) - 120, int(cy), 240, 270, kWood);
    // Pendulum: one swing per second, in step with the ticks.
    const double swing = 0.25 * std::sin(kPi * t);
    // The angle peaks at 0.25 rad. sin(pi t) has a period of 2 s, so each one-way swing takes one
    // second. cos puts the bob below the pivot.
    const double px = cx + 230 * std::sin(swing), py = cy + 230 * std::cos(swing);
    c.line(cx, cy, px, py, 4, kBrass);
    c.fillCircle(px, py, 28, kBrass);
    c.fillCircle(cx, cy, r + 12, kRim);
    c.fillCircle(cx, cy, r, kFace);
    for (int m = 0; m < 60; ++m) {
      // Every fifth minute mark is longer (28 px) and thicker (8 px).
      const double a = m * kPi / 30, len = m % 5 ? 10 : 28, w = m % 5 ? 3 : 8;
      c.line(cx + (r - 8) * std::sin(a), cy - (r - 8) * std::cos(a),
             cx + (r - 8 - len) * std::sin(a), cy - (r - 8 - len) * std::cos(a), w, kMark);
    }
    for (int h = 1; h <= 12; ++h) {
      char num[4];
      std::snprintf(num, sizeof num, "%d", h);
      const double a = h * kPi / 6;
      // The numeral is centred horizontally by half its textWidth; "12" at scale 3 is 33 wide, so
      // it is shifted 16 px left.
      c.text(int(cx + (r - 62) * std::sin(a)) - Canvas::textWidth(num, 3) / 2,
             int(cy - (r - 62) * std::cos(a)) - 10, num, 3, kMark);
    }
    // Only the seconds are floored, so min and hour keep their fraction and those hands creep
    // between positions. At 10:09:52, hour is 10.164, which points the hand past the 10.
    const double sec = std::fmod(now, 60), min = std::fmod(now / 60, 60),
                 hour = std::fmod(now / 3600, 12);
    // turns is the fraction of a full clockwise turn from 12. With y pointing down, the tip is at
    // (+sin, -cos), and the tail sticks out the opposite way.
    auto hand = [&](double turns, double len, double tail, double width, uint8_t colour) {
      const double a = 2 * kPi * turns;
      c.line(cx - tail * std::sin(a), cy + tail * std::cos(a), cx + len * std::sin(a),
             cy - len * std::cos(a), width, colour);
    };
    hand(hour / 12, 110, 20, 14, kHand);
    hand(min / 60, 165, 25, 9, kHand);
    hand(sec / 60, 175, 45, 3, kRed);
    c.fillCircle(cx + 120 * std::sin(2 * kPi * sec / 60), cy - 120 * std::cos(2 * kPi * sec / 60),
                 9, kRed);
    c.fillCircle(cx, cy, 10, kRed);
    char digital[16];
    // The hours are not reduced modulo 12, so this prints 10:09:52.
    std::snprintf(digital, sizeof digital, "%02d:%02d:%02d", int(now / 3600), int(min), int(sec));
    c.text(int(cx) - Canvas::textWidth(digital, 5) / 2, 540, digital, 5, kText);
    c.text(20, 20, "CHANNELS TIME", 3, kText);
    movie.frame(c, pal);
  }

  smk::enc::AudioFormat fmt{44100, 2, 16, true};
  // 120 frames * 44100 / 10 gives 529200 samples per channel; pcm interleaves left and right.
  const size_t n = size_t(kFrames) * fmt.rate / kFps;
  std::vector<float> pcm(2 * n);
  // 60 - 52 puts the bell 8 s into the movie.
  const double bellAt = 60 - std::fmod(kStart, 60);
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / fmt.rate;
    const double s = std::floor(t), u = t - s;
    // Even seconds tick and odd seconds tock. The two sounds differ in pitch (3200 Hz against 2100
    // Hz) and in side.
    const bool tick = int(s) % 2 == 0;
    const double click = 0.5 * hit(u, 0, 0.008) * sine(tick ? 3200 : 2100, u);
    double bell = 0;
    if (t >= bellAt) {
      const double b = t - bellAt;
      // A bell: inharmonic partials, the higher ones dying sooner.
      const double partials[4][3] = {{523, 0.30, 2.5},
                                     {1046 * 1.19, 0.15, 1.2},
                                     {523 * 2.76, 0.10, 0.6},
                                     {523 * 5.4, 0.06, 0.3}};
      // p[0] is the partial's frequency, p[1] its gain and p[2] the value handed to hit.
      for (const auto& p : partials) bell += p[1] * hit(b, 0, p[2]) * sine(p[0], b);
    }
    // The tick is weighted 0.9 on the left and the tock 0.9 on the right; the bell is equal in
    // both channels.
    pcm[2 * i] = float(click * (tick ? 0.9 : 0.3) + bell);
    pcm[2 * i + 1] = float(click * (tick ? 0.3 : 0.9) + bell);
  }
  movie.sound(fmt, pcm);
  return {movie.finish(), movie.screenshot()};
}

}  // namespace mkdemo
