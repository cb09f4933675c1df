// A test card: colour bars, a grey scale, a grid and a circle, a running clock, with a
// 1 kHz line-up tone that pauses briefly every second.
#include <cstdio>

#include "movies.h"
#include "palette_util.h"
#include "synth.h"

namespace mkdemo {

DemoMovie makeTestCard() {
  // 6 seconds at 15 fps gives 90 frames.
  constexpr unsigned kW = 320, kH = 240, kFps = 15, kFrames = 6 * kFps;
  smk::enc::MovieSettings s;
  s.width = kW;
  s.height = kH;
  s.frameRate = smk::enc::frameRateCode(kFps).value();
  MovieBuilder movie(s, 40);

  // The unnamed values count on from the one before, so the 7 bars take 2 to 8, kGrid is 9, kBack
  // 10, kOrange 11, and the grey ramp fills 16 to 47.
  enum : uint8_t { kBlack, kWhite, kBars, kGrid = kBars + 7, kBack, kOrange, kGrey0 = 16 };
  smk::enc::Palette6 pal{};
  pal[kWhite] = c6({255, 255, 255});
  const Rgb bars[7] = {{191, 191, 191}, {191, 191, 0}, {0, 191, 191}, {0, 191, 0},
                       {191, 0, 191},   {191, 0, 0},   {0, 0, 191}};
  for (int i = 0; i < 7; ++i) pal[size_t(kBars + i)] = c6(bars[i]);
  pal[kGrid] = c6({200, 200, 200});
  pal[kBack] = c6({40, 44, 60});
  pal[kOrange] = c6({255, 150, 0});
  ramp(pal, kGrey0, 32, {0, 0, 0}, {255, 255, 255});

  for (unsigned f = 0; f < kFrames; ++f) {
    Canvas c(kW, kH, kBack);
    // Grid lines every 20 pixels are drawn first, so the bars, the ring and the text all paint
    // over them.
    for (int x = 0; x < int(kW); x += 20) c.fillRect(x, 0, 1, kH, kGrid);
    for (int y = 0; y < int(kH); y += 20) c.fillRect(0, y, kW, 1, kGrid);
    c.ring(kW / 2.0, kH / 2.0, 96, 99, kWhite);
    // The black backing fills the gaps left at the bars' rounded edges.
    c.fillRect(40, 60, 240, 70, kBlack);
    // Bar starts use integer division: bar 6 starts at 40 + 1440 / 7 = 245 and is 35 wide, so it
    // ends at 280, the right edge of the backing; the extra pixel closes rounding gaps between
    // bars.
    for (int i = 0; i < 7; ++i)
      c.fillRect(40 + i * 240 / 7, 60, 240 / 7 + 1, 70, uint8_t(kBars + i));
    // Steps are 7.5 pixels rounded down with 8-pixel-wide patches, so neighbours overlap and leave
    // no gap; step 31 starts at 40 + 232 = 272 and ends at 280.
    for (int i = 0; i < 32; ++i) c.fillRect(40 + i * 15 / 2, 130, 8, 24, uint8_t(kGrey0 + i));
    c.fillRect(40, 154, 240, 40, kBlack);
    c.fillRect(kW / 2 - 60, 196, 120, 24, kBlack);
    c.text(kW / 2 - Canvas::textWidth("CHANNELS", 2) / 2, 201, "CHANNELS", 2, kWhite);
    // A clock that runs with the movie, and a dot going round once a second.
    const double t = double(f) / kFps;
    char clock[16];
    // The first field is whole seconds and the second is the frame within that second: frame 47
    // gives t = 3.13 and prints 00:03:02.
    std::snprintf(clock, sizeof clock, "00:%02u:%02u", unsigned(t),
                  unsigned(f % kFps));  // seconds:frames
    c.text(kW / 2 - Canvas::textWidth(clock, 3) / 2, 163, clock, 3, kOrange);
    const double a = 2 * kPi * t;
    // Radius 97.5 runs down the middle of the 96 to 99 ring; sin for x and minus cos for y start
    // the dot at the top and move it clockwise on screen, one turn per second.
    c.fillCircle(kW / 2.0 + 97.5 * std::sin(a), kH / 2.0 - 97.5 * std::cos(a), 5, kOrange);
    c.line(kW / 2.0 - 8, kH / 2.0 - 80, kW / 2.0 + 8, kH / 2.0 - 80, 1, kWhite);
    movie.frame(c, pal);
  }

  smk::enc::AudioFormat fmt{22050, 1, 16, true};
  // 90 * 22050 / 15 = 132300 samples, the same 6 seconds as the pictures.
  std::vector<float> pcm(size_t(kFrames) * fmt.rate / kFps);
  for (size_t i = 0; i < pcm.size(); ++i) {
    const double t = double(i) / fmt.rate;
    // The position within the current second, so t = 2.95 gives 0.95; this restarts the gate
    // pattern each second.
    const double second = std::fmod(t, 1.0);
    pcm[i] = float(0.25 * sine(1000, t) * gate(second, 0.0, 0.9));
  }
  movie.sound(fmt, pcm);
  return {movie.finish(), movie.screenshot()};
}

}  // namespace mkdemo
