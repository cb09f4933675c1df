/*
 * Builds small test movies whose sound track 0 carries chosen chunks, including damaged or missing
 * ones. toneChunk turns a sine tone into PCM and hands it to audioChunkPayload for a stored chunk
 * payload. soundMovie first encodes a silent movie with MovieEncoder, one moving-band picture per
 * chunk. It then copies that movie and splices each chunk in after the frame's palette. Finally it
 * patches the frame sizes, the frame types and the header's track 0 rate and size fields.
 */
#include "sound_movie.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/little_endian.h"
#include "smk/enc/movie_encoder.h"
#include "smk/format.h"

namespace scenario {

namespace format = smk::format;

// The loop runs over interleaved samples, frames times channels. At half amplitude, 16-bit samples
// peak near ±16383 as signed values, and 8-bit ones stay around 128±63. A failed encode marks the
// test failed and yields an empty payload.
std::vector<uint8_t> toneChunk(const smk::enc::AudioFormat& audio, uint32_t frames) {
  std::vector<uint8_t> pcm;
  for (uint32_t i = 0; i < frames * audio.channels; ++i) {
    const double wave = std::sin(i * 0.05) * 0.5;
    if (audio.bits == 16) {
      base::appendLe16(pcm, static_cast<uint16_t>(static_cast<int16_t>(wave * 32767)));
    } else {
      pcm.push_back(static_cast<uint8_t>(128 + wave * 127));
    }
  }
  auto payload = smk::enc::audioChunkPayload(audio, pcm);
  EXPECT_TRUE(payload) << "a tone chunk of " << frames << " frames";
  return payload ? payload.value() : std::vector<uint8_t>{};
}

std::vector<uint8_t> soundMovie(const smk::enc::AudioFormat& audio,
                                const std::vector<SoundChunk>& chunks) {
  constexpr unsigned kWidth = 32, kHeight = 16;
  auto encoder = smk::enc::MovieEncoder::create(
      {.width = kWidth, .height = kHeight, .frameRate = smk::enc::frameRateCode(15).value()});
  EXPECT_TRUE(encoder);
  smk::enc::Palette6 palette{};
  // Palette values are 6-bit, so each component stays within 0..63; i / 4 maps 255 to 63.
  for (unsigned i = 0; i < 256; ++i) palette[i] = {uint8_t(i % 64), uint8_t(i / 4), 63};
  for (size_t f = 0; f < chunks.size(); ++f) {
    // A band that moves, so that every frame changes something.
    std::vector<uint8_t> picture(kWidth * kHeight, 1);
    for (unsigned y = 0; y < kHeight; ++y)
      for (unsigned x = 4 * (f % 8); x < 4 * (f % 8) + 4; ++x) picture[y * kWidth + x] = 200;
    EXPECT_TRUE(encoder->addFrame(picture, palette));
  }
  auto silent = encoder->finish();
  EXPECT_TRUE(silent);
  if (!silent) return {};
  const std::vector<uint8_t>& in = silent.value();

  // Splice each frame's audio chunk in after its palette, before its picture.
  const size_t n = chunks.size();
  // The frame type bytes follow the header's n four-byte size entries. Frame data begins after
  // those n bytes plus the trees, whose size the header gives.
  const size_t types = format::kHeaderSize + 4 * n;
  const size_t first = types + n + base::readLe32(&in[format::kTreesSizeOffset]);
  std::vector<uint8_t> out(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(first));
  size_t at = first;
  uint32_t largest = 0;
  for (size_t f = 0; f < n; ++f) {
    const uint32_t sizeEntry = base::readLe32(&in[format::kHeaderSize + 4 * f]);
    const size_t length = format::chunkLength(sizeEntry);
    const uint8_t type = in[types + f];
    // A palette's length is its first byte times kPaletteUnit, and only when the type flag says
    // one is present.
    const size_t palette =
        type & format::kFrameTypePalette ? size_t{in[at]} * format::kPaletteUnit : 0;
    const size_t start = out.size();
    out.insert(out.end(), in.begin() + at, in.begin() + at + palette);
    if (chunks[f]) {
      // The stored length counts its own 4 bytes: a 2940-byte payload is written as 2944.
      base::appendLe32(out, static_cast<uint32_t>(4 + chunks[f]->size()));
      out.insert(out.end(), chunks[f]->begin(), chunks[f]->end());
      out[types + f] = type | format::frameTypeAudio(0);
      // For packed chunks, the first payload word is the unpacked size. The largest of these goes
      // into the header's audio size field; for unpacked audio that field stays 0.
      if (audio.packed && chunks[f]->size() >= 4)
        largest = std::max(largest, base::readLe32(chunks[f]->data()));
    }
    out.insert(out.end(), in.begin() + at + palette, in.begin() + at + length);
    while ((out.size() - start) % format::kChunkAlignment) out.push_back(0);
    base::writeLe32(
        &out[format::kHeaderSize + 4 * f],
        static_cast<uint32_t>(out.size() - start) | (sizeEntry & format::kFrameSizeFlagBits));
    at += length;
  }
  base::writeLe32(&out[format::audioRateOffset(0)], smk::enc::audioRateField(audio));
  base::writeLe32(&out[format::audioSizeOffset(0)], largest);
  return out;
}

}  // namespace scenario
