/*
 * Tests RgbConverter, which turns RGB24 pictures into palette indices over a chosen range of
 * entries. When a picture has no more colours than the range, the conversion must be exact, and
 * colours carried over from the previous picture must keep their entries. Pictures with many more
 * colours must be quantised above 30 dB, with a new palette only when the colour scheme changes.
 * shown() turns the converter's indices and palette back into RGB24 with expand6 so they can be
 * compared with the input.
 */
#include "smk/enc/rgb_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "smk/format.h"

using namespace smk::enc;
using smk::format::expand6;

namespace {

constexpr unsigned kW = 32, kH = 16;

std::vector<uint8_t> shown(const RgbConverter& c) {
  std::vector<uint8_t> out;
  // Each index is looked up in the current palette and widened from 6 to 8 bits per component.
  for (uint8_t i : c.indices()) {
    const Color6 col = c.palette()[i];
    out.insert(out.end(), {expand6(col.r), expand6(col.g), expand6(col.b)});
  }
  return out;
}

// A picture with `n` distinct colours (6-bit exact) starting at colour number `first`.
std::vector<uint8_t> picture(unsigned first, unsigned n) {
  std::vector<uint8_t> rgb;
  for (unsigned p = 0; p < kW * kH; ++p) {
    // There are 512 pixels and n ≤ 256, so each of the n colours appears at least once.
    const unsigned k = first + p % n;
    // The pair (k % 64, k / 64 % 64) differs for every k below 4096, so the n colours are
    // distinct. expand6 makes each one exact in 6 bits.
    rgb.insert(rgb.end(), {expand6(uint8_t(k % 64)), expand6(uint8_t(k / 64 % 64)),
                           expand6(uint8_t(k / 7 % 64))});
  }
  return rgb;
}

TEST(RgbConverter, ExactWhenTheColoursFitAndKeepsEntriesOfLastingColours) {
  struct Case {
    unsigned firstEntry, count;
  } cases[] = {{0, 256}, {10, 236}};
  for (const auto& c : cases) {
    auto made = RgbConverter::create({kW, kH, c.firstEntry, c.count});
    ASSERT_TRUE(made) << made.error().describe();
    RgbConverter& conv = *made;
    std::map<uint32_t, uint8_t> entryOf;  // colour -> entry in the previous picture
    // Each picture drops some colours of the one before and brings new ones.
    for (unsigned f = 0; f < 4; ++f) {
      // Picture f uses colours f*40 .. f*40+count-1, so each picture keeps count-40 colours of the
      // one before. With count 256, picture 0 has 0..255, picture 1 has 40..295, and 40..255 are
      // shared.
      const auto rgb = picture(f * 40, c.count);
      ASSERT_TRUE(conv.convert(rgb));
      EXPECT_TRUE(conv.exact());
      EXPECT_EQ(shown(conv), rgb) << "picture " << f;
      std::map<uint32_t, uint8_t> now;
      for (size_t p = 0; p < kW * kH; ++p) {
        // The RGB triple is packed into 24 bits as the map key.
        const uint32_t key = uint32_t(rgb[3 * p]) << 16 | rgb[3 * p + 1] << 8 | rgb[3 * p + 2];
        const uint8_t e = conv.indices()[p];
        EXPECT_GE(e, c.firstEntry);
        EXPECT_LT(e, c.firstEntry + c.count);
        // Only colours that were in the previous picture are checked. New colours may take any
        // entry in the range.
        if (entryOf.count(key)) {
          EXPECT_EQ(entryOf[key], e) << "a lasting colour moved";
        }
        now[key] = e;
      }
      entryOf = now;
    }
  }
}

double psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double se = 0;
  for (size_t i = 0; i < a.size(); ++i) se += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  // PSNR with a peak of 255 over all bytes: 10·log10(255²·N / sum of squared errors).
  return 10 * std::log10(255.0 * 255.0 * double(a.size()) / se);
}

// A picture with far more than 256 colours: a gradient, shifted a little per frame, in one
// of two colour schemes.
std::vector<uint8_t> rich(unsigned w, unsigned h, int scheme, unsigned shift) {
  std::vector<uint8_t> rgb;
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      // The uint8_t casts wrap, so the gradients repeat across wide pictures.
      const uint8_t a = uint8_t(x + 64 + shift), b = uint8_t(y * 2), c = uint8_t(255 - x - y / 2);
      if (scheme == 0)
        rgb.insert(rgb.end(), {a, b, c});
      else
        rgb.insert(rgb.end(), {c, uint8_t(c / 2), a});
    }
  return rgb;
}

TEST(RgbConverter, QuantisesRichPicturesWithANewPalettePerScene) {
  constexpr unsigned kW = 128, kH = 128;
  auto made = RgbConverter::create({kW, kH, 0, 256});
  ASSERT_TRUE(made) << made.error().describe();
  RgbConverter& conv = *made;
  Palette6 last{};
  const struct {
    int scheme;
    bool newPalette;
  } frames[] = {{0, true}, {0, false}, {0, false}, {1, true}, {1, false}};
  for (unsigned f = 0; f < std::size(frames); ++f) {
    // Passing f as the shift moves the gradient one step per frame.
    const auto rgb = rich(kW, kH, frames[f].scheme, f);
    ASSERT_TRUE(conv.convert(rgb));
    EXPECT_FALSE(conv.exact());
    EXPECT_GT(psnr(rgb, shown(conv)), 30.0) << "frame " << f;
    // last starts as an all-zero palette, so frame 0 is compared against that.
    EXPECT_EQ(conv.palette() != last, frames[f].newPalette) << "frame " << f;
    last = conv.palette();
  }
}

}  // namespace
