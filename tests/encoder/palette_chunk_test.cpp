/*
 * Checks that paletteChunk builds a chunk which, when run against the old palette by a
 * decoder-style interpreter, gives the new palette within a byte budget. runChunk reads the
 * chunk's size byte, then KEEP, COPY and LITERAL commands until all 256 entries are set, and
 * checks that the commands end exactly at entry 256 and inside the chunk. A second test checks the
 * 6-bit to 8-bit colour helpers.
 */
#include <gtest/gtest.h>

#include "smk/enc/palette.h"
#include "smk/format.h"

using namespace smk::enc;
using smk::format::expand6;

namespace {

// Applies a palette chunk the way a decoder does.
Palette6 runChunk(const Palette6& oldPal, const std::vector<uint8_t>& chunk) {
  Palette6 pal = oldPal;
  // Byte 0 holds the chunk length in 4-byte units, so the commands start at byte 1.
  size_t at = 1;
  int i = 0;
  while (i < 256) {
    uint8_t c = chunk.at(at++);
    if (c & 0x80) {
      // KEEP: the top bit set leaves (c & 0x7F) + 1 entries as they were, so one command covers up
      // to 128 entries.
      i += (c & 0x7F) + 1;
    } else if (c & 0x40) {
      // COPY: (c & 0x3F) + 1 entries, up to 64, are taken from the old palette starting at the
      // offset in the next byte. They are read from oldPal, not from the palette being built.
      int n = (c & 0x3F) + 1, o = chunk.at(at++);
      EXPECT_LE(o + n, 256);
      for (int j = 0; j < n && i < 256; ++j) pal[i++] = oldPal[o + j];
    } else {
      // LITERAL: the command byte itself is red (below 0x40), and the next two bytes give green
      // and blue, masked to 6 bits.
      pal[i++] = {c, uint8_t(chunk.at(at) & 0x3F), uint8_t(chunk.at(at + 1) & 0x3F)};
      at += 2;
    }
  }
  EXPECT_EQ(i, 256) << "commands overshoot";
  EXPECT_LE(at, chunk.size()) << "commands run past the chunk";
  EXPECT_EQ(chunk.size(), chunk[0] * 4u);
  EXPECT_EQ(chunk.size() % 4, 0u);
  return pal;
}

Palette6 ramp(int seed) {
  Palette6 p{};
  for (int i = 0; i < 256; ++i)
    p[i] = {uint8_t((i + seed) % 64), uint8_t((i * 3) % 64), uint8_t((i / 4 + seed) % 64)};
  return p;
}

TEST(PaletteChunk, RebuildsTheNewPaletteCheaply) {
  const Palette6 black{}, a = ramp(0);
  Palette6 shifted = a;  // entries 20..119 move up by 5: one COPY covers most of them
  // Entry i takes a's entry i - 5, which makes a run of 95 entries. A COPY holds at most 64, so
  // the run needs 64 + 31.
  for (int i = 25; i < 120; ++i) shifted[i] = a[i - 5];
  Palette6 oneChanged = a;
  oneChanged[77] = {1, 2, 3};

  struct Case {
    Palette6 from, to;
    size_t maxBytes;
  } cases[] = {
      {black, black, 4},    // two KEEPs
      {black, a, 4 + 768},  // all literal (entries 0 of ramp(0) is not black)
      {a, oneChanged, 8},   // KEEP, LITERAL, KEEP
      {a, shifted, 12},     // KEEP, COPY x2, KEEP...
  };
  for (const auto& c : cases) {
    auto chunk = paletteChunk(c.from, c.to);
    EXPECT_EQ(runChunk(c.from, chunk), c.to);
    EXPECT_LE(chunk.size(), c.maxBytes);
  }
}

TEST(PaletteChunk, SixBitExpansion) {
  EXPECT_EQ(expand6(48), 195);
  for (int v = 0; v < 256; ++v) {
    // Rounding to 6 bits and expanding back must land within 2 of every 8-bit value.
    int err = std::abs(expand6(nearest6(uint8_t(v))) - v);
    EXPECT_LE(err, 2) << v;
  }
  // 195 is exact because it is expand6(48); 194 has no 6-bit value that expands to it.
  EXPECT_TRUE(exact6(195));
  EXPECT_FALSE(exact6(194));
}

}  // namespace
