/*
 * Wraps a movie encoder for the demo generators. The constructor creates the encoder from the
 * settings. Each frame call encodes a picture with its palette and counts it, and turns the one
 * chosen frame into an RGB screenshot. sound converts float samples to PCM for the encoder. finish
 * returns the file bytes. Every encoder error is raised as std::logic_error.
 */
#include "movie_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/little_endian.h"
#include "smk/format.h"

namespace mkdemo {

namespace {

// The demo's settings and pictures are fixed, so an encoder error is a bug in this program.
void check(const smk::Status& s) {
  if (!s) throw std::logic_error(s.error().describe());
}

smk::enc::MovieEncoder makeEncoder(const smk::enc::MovieSettings& settings) {
  auto encoder = smk::enc::MovieEncoder::create(settings);
  if (!encoder) throw std::logic_error(encoder.error().describe());
  return std::move(*encoder);
}

}  // namespace

MovieBuilder::MovieBuilder(const smk::enc::MovieSettings& settings, unsigned screenshotFrame)
    : settings_(settings), encoder_(makeEncoder(settings)), shotFrame_(screenshotFrame) {}

void MovieBuilder::frame(const Canvas& picture, const smk::enc::Palette6& palette) {
  check(encoder_.addFrame(picture.pixels(), palette));
  // The post-increment compares this frame's own index, so a screenshotFrame of 0 means the first
  // frame. If the index is never reached, the screenshot stays empty, with width 0.
  if (frames_++ != shotFrame_) return;
  // The screenshot shows the movie as a player does: Y-doubled and Y-interlaced movies at
  // twice their stored height (interlaced with dark lines between).
  const bool twice = settings_.yDoubled || settings_.yInterlaced;
  shot_.width = picture.width();
  shot_.height = picture.height() * (twice ? 2 : 1);
  shot_.rgb.assign(size_t(shot_.width) * shot_.height * 3, 0);
  for (unsigned y = 0; y < shot_.height; ++y) {
    // For interlaced movies, odd output rows keep the zeros from assign.
    if (settings_.yInterlaced && y % 2) continue;
    // Each stored row fills two output rows.
    const unsigned sy = twice ? y / 2 : y;
    for (unsigned x = 0; x < shot_.width; ++x) {
      const smk::enc::Color6 c = palette[picture.get(int(x), int(sy))];
      uint8_t* out = &shot_.rgb[(size_t(y) * shot_.width + x) * 3];
      // Widens the 6-bit palette component to 8 bits.
      out[0] = smk::format::expand6(c.r);
      out[1] = smk::format::expand6(c.g);
      out[2] = smk::format::expand6(c.b);
    }
  }
}

void MovieBuilder::sound(const smk::enc::AudioFormat& format, const std::vector<float>& samples) {
  std::vector<uint8_t> pcm;
  // The reserve assumes format.bits / 8 bytes per sample.
  pcm.reserve(samples.size() * format.bits / 8);
  for (float s : samples) {
    const double v = std::clamp(double(s), -1.0, 1.0);
    if (format.bits == 8) {
      // 8-bit samples are unsigned, centred on 128: -1 maps to 1, 0 to 128 and 1 to 255.
      pcm.push_back(uint8_t(std::lround(128 + 127 * v)));
    } else {
      // 16-bit samples are signed, stored little-endian; -1 maps to -32767.
      const auto w = uint16_t(int16_t(std::lround(32767 * v)));
      base::appendLe16(pcm, w);
    }
  }
  check(encoder_.addAudio(format, std::move(pcm)));
}

std::vector<uint8_t> MovieBuilder::finish() {
  auto file = encoder_.finish();
  if (!file) throw std::logic_error(file.error().describe());
  return std::move(*file);
}

}  // namespace mkdemo
