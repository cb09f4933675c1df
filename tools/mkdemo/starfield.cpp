// A flight through a star field, stored at half height with the Y-doubled flag (shown at
// 640x480), with an engine hum and a rising whoosh.
#include <cmath>
#include <vector>

#include "movies.h"
#include "palette_util.h"
#include "synth.h"

namespace mkdemo {

DemoMovie makeStarfield() {
  // kH is half the 480-row display height because the movie is Y-doubled; kFrames is 8 seconds at
  // 15 fps, so 120 frames.
  constexpr unsigned kW = 640, kH = 240, kFps = 15, kFrames = 8 * kFps, kStars = 700;
  smk::enc::MovieSettings s;
  s.width = kW;
  s.height = kH;
  s.frameRate = smk::enc::frameRateCode(kFps).value();
  s.yDoubled = true;
  MovieBuilder movie(s, 75);

  enum : uint8_t { kSpace = 0, kStar = 1, kText = 40 };
  smk::enc::Palette6 pal{};
  pal[kSpace] = c6({0, 0, 12});
  ramp(pal, kStar, 32, {70, 70, 110}, {255, 255, 255});
  pal[kText] = c6({120, 200, 255});

  struct Star {
    double x, y, z;
  };
  std::vector<Star> stars;
  Noise rnd(11);
  // Depth is 1 plus 99 times half of (next() + 1), so a next() of 0 puts a star at depth 50.5.
  for (unsigned i = 0; i < kStars; ++i)
    stars.push_back({rnd.next() * 400, rnd.next() * 300, 1 + 99 * (rnd.next() + 1) / 2});

  for (unsigned f = 0; f < kFrames; ++f) {
    Canvas c(kW, kH, kSpace);
    // Speed is in depth units per frame: 0.6 at frame 0, rising to about 2.58 at frame 119 (0.6 +
    // 0.25 * 119 / 15).
    const double speed = 0.6 + 0.25 * f / kFps;  // accelerating
    for (Star& st : stars) {
      st.z -= speed;
      // Adding 99 sends a star that passed the viewer back to the far end, so the field never
      // empties; a depth of 0.8 becomes 99.8, small and dim.
      if (st.z < 1) st.z += 99;
      // Dividing by depth gives the perspective; the vertical scale is half the horizontal one
      // because each stored row is shown twice.
      const double sx = kW / 2.0 + st.x / st.z * 60,
                   sy = kH / 2.0 + st.y / st.z * 30;  // half height
      // The -4 margin still draws stars whose rectangle starts just off the left or top edge.
      if (sx < -4 || sy < -4 || sx > kW || sy > kH) continue;
      // Nearer stars pick brighter ramp entries: depth 90 gives 0, and depth 10 gives 32, clamped
      // to 31, the last of the 32 ramp colours.
      const int bright = std::clamp(int(36 - st.z / 2.5), 0, 31);
      const double size = st.z < 12 ? 3 : st.z < 35 ? 2 : 1;
      // Width is twice the height so that a dot looks square once its rows are doubled; size 3
      // draws 6 by 3 stored pixels.
      c.fillRect(int(sx), int(sy), int(size * 2), int(std::ceil(size)), uint8_t(kStar + bright));
    }
    // The title is shown only for the first 3 seconds, frames 0 to 44.
    if (f < 3 * kFps)
      c.text(int(kW) / 2 - Canvas::textWidth("DEEP SPACE", 3) / 2, 20, "DEEP SPACE", 3, kText);
    movie.frame(c, pal);
  }

  smk::enc::AudioFormat fmt{22050, 1, 16, true};
  // One sample per frame time: 120 * 22050 / 15 = 176400 samples, 8 seconds.
  std::vector<float> pcm(size_t(kFrames) * fmt.rate / kFps);
  Noise noise(5);
  double lp = 0;
  for (size_t i = 0; i < pcm.size(); ++i) {
    const double t = double(i) / fmt.rate;
    const double hum = 0.18 * sine(55, t) + 0.09 * sine(110.5, t) + 0.05 * sine(165, t);
    const double cutoff = 0.01 + 0.05 * t / 8;  // the whoosh brightens as the ship speeds up
    // A one-pole low-pass filter on noise; cutoff grows from 0.01 to 0.06 over the 8 seconds,
    // letting more high noise through.
    lp += cutoff * (noise.next() - lp);
    // The whoosh fades in over the first 2 seconds; after that it plays at full level on top of
    // the hum.
    pcm[i] = float(hum + 1.5 * lp * std::fmin(1.0, t / 2));
  }
  movie.sound(fmt, pcm);
  return {movie.finish(), movie.screenshot()};
}

}  // namespace mkdemo
