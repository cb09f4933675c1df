// Sound tracks in every format come back from ffmpeg sample for sample.
#include <gtest/gtest.h>

#include <cmath>

#include "base/little_endian.h"
#include "reference_decode.h"
#include "smk/enc/movie_encoder.h"

using namespace smk::enc;
using smk::enc::test::ffmpegAudio;
using smk::enc::test::writeTemp;

namespace {

// A chirp with some noise, so that the differences take many values.
std::vector<uint8_t> makePcm(const AudioFormat& f, double seconds) {
  std::vector<uint8_t> out;
  // Samples per channel. Channels are interleaved, so 11025 Hz mono over 2 s gives 22050 bytes at
  // 8 bits.
  const size_t n = size_t(seconds * f.rate);
  uint32_t noise = 12345;
  for (size_t i = 0; i < n; ++i)
    for (unsigned c = 0; c < f.channels; ++c) {
      // A linear congruential generator seeded with a fixed value, so every run gives the same
      // samples.
      noise = noise * 1103515245 + 12345;
      double t = double(i) / f.rate;
      // The frequency term grows with time and is offset by channel, so the two stereo channels
      // differ.
      double v = 0.6 * std::sin(2 * M_PI * (300 + 400 * t + 100 * c) * t) +
                 0.05 * ((noise >> 16) % 200 - 100) / 100.0;
      if (f.bits == 8) {
        // 8-bit samples are unsigned around 128. 16-bit samples are signed and written
        // little-endian.
        out.push_back(uint8_t(std::lround(128 + 127 * v)));
      } else {
        int16_t s = int16_t(std::lround(32767 * v));
        base::appendLe16(out, uint16_t(s));
      }
    }
  return out;
}

TEST(AudioRoundTrip, EveryFormatPackedAndRaw) {
  // Covers all 8 combinations of packed or raw, 8 or 16 bits, and mono or stereo.
  for (bool packed : {true, false})
    for (unsigned bits : {8u, 16u})
      for (unsigned channels : {1u, 2u}) {
        SCOPED_TRACE(testing::Message()
                     << (packed ? "packed " : "raw ") << bits << "-bit " << channels << " ch");
        // Stereo runs at 22050 Hz and mono at 11025 Hz.
        AudioFormat f{channels == 2 ? 22050u : 11025u, channels, bits, packed};
        MovieSettings s;
        s.width = 16;
        s.height = 16;
        // 10 frames per second, so the 20 frames below last 2 seconds, as long as the sound.
        s.frameRate = *frameRateCode(10);
        auto enc = MovieEncoder::create(s);
        ASSERT_TRUE(enc) << enc.error().describe();
        // 16×16 pixels, all using palette entry 1, which is set to full 6-bit red.
        std::vector<uint8_t> picture(256, 1);
        Palette6 pal{};
        pal[1] = {63, 0, 0};
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(enc->addFrame(picture, pal));  // 2 seconds
        const std::vector<uint8_t> pcm = makePcm(f, 2.0);
        ASSERT_TRUE(enc->addAudio(f, pcm));
        auto file = enc->finish();
        ASSERT_TRUE(file) << file.error().describe();
        const std::string path = writeTemp("audio.smk", *file);
        // Track 0 is read back as 16-bit signed or 8-bit unsigned to match the layout of pcm.
        auto d = ffmpegAudio(path, 0, bits == 16);
        ASSERT_EQ(d.status, 0) << d.diagnostics;
        // ffmpeg reads the first 4 bytes of raw 8-bit chunks as a size for its time
        // stamps and complains about them; the samples are still all delivered.
        if (packed || bits == 16) {
          EXPECT_EQ(d.diagnostics, "");
        }
        // Both ffmpeg and smkdec must give back the input bytes exactly.
        EXPECT_EQ(d.rgb, pcm);
        EXPECT_EQ(smk::enc::test::smkdecAudio(path, 0).rgb, pcm);
      }
}

TEST(AudioRoundTrip, TwoTracksAndSoundLongerThanThePictures) {
  MovieSettings s;
  s.width = 8;
  s.height = 8;
  // Code 100 is a frame time of 100/1000 s, so 5 frames last 0.5 s. Track a runs 3 s, past the
  // pictures, and track b 0.2 s, short of them.
  s.frameRate = 100;
  auto enc = MovieEncoder::create(s);
  ASSERT_TRUE(enc) << enc.error().describe();
  std::vector<uint8_t> picture(64, 0);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(enc->addFrame(picture, Palette6{}));
  AudioFormat a{11025, 1, 8, true}, b{22050, 2, 16, true};
  // pa is 3 × 11025 = 33075 bytes. pb is 4410 sample frames × 2 channels × 2 bytes = 17640 bytes.
  const std::vector<uint8_t> pa = makePcm(a, 3.0), pb = makePcm(b, 0.2);
  ASSERT_TRUE(enc->addAudio(a, pa));
  ASSERT_TRUE(enc->addAudio(b, pb));
  auto file = enc->finish();
  ASSERT_TRUE(file) << file.error().describe();
  const std::string path = writeTemp("two_tracks.smk", *file);
  // The second argument is the stream index, and each track is read at its own sample width.
  EXPECT_EQ(ffmpegAudio(path, 0, false).rgb, pa);
  EXPECT_EQ(ffmpegAudio(path, 1, true).rgb, pb);
  EXPECT_EQ(smk::enc::test::smkdecAudio(path, 0).rgb, pa);
  EXPECT_EQ(smk::enc::test::smkdecAudio(path, 1).rgb, pb);
}

}  // namespace
