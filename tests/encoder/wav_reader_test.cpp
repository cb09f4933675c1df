/*
 * Builds WAV files byte by byte and checks parseWav on them. wav() writes a RIFF WAVE header, then
 * an odd-sized LIST chunk the reader must skip, a plain or extensible fmt chunk described by Fmt,
 * and a data chunk whose size field can be overridden. The tests check the reported rate,
 * channels, bits and sample bytes for accepted files. For rejected files they check that a
 * std::runtime_error is thrown whose message contains a given phrase.
 */
#include "wav_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "base/little_endian.h"

using smkenc::parseWav;

namespace {

void tag(std::vector<uint8_t>& b, const char* t) {
  // Appends exactly four characters with no terminator.
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}

struct Fmt {
  // Defaults: format tag 1 (PCM), mono, 22050 Hz, 16 bits.
  unsigned tag = 1, channels = 1, rate = 22050, bits = 16;
  // The default -1 writes channels × bits / 8 as the block alignment; any other value is written
  // as given.
  int align = -1;  // -1: correct
  bool extensible = false;
};

// A WAV file: RIFF header, an odd-sized chunk to skip, the format, then the data.
std::vector<uint8_t> wav(const Fmt& f, const std::vector<uint8_t>& data,
                         uint32_t dataSizeField = ~0u) {
  std::vector<uint8_t> b;
  tag(b, "RIFF");
  base::appendLe32(b, 0);
  tag(b, "WAVE");
  tag(b, "LIST");
  // A 3-byte chunk is followed by one pad byte to reach an even boundary, so the reader must round
  // the size up to skip 4 bytes.
  base::appendLe32(b, 3);
  base::appendLe32(b, 0x00030201);  // 3 bytes and the pad byte
  tag(b, "fmt ");
  // An extensible fmt chunk is 40 bytes: the 16 basic bytes, a 2-byte extension size, and 22
  // extension bytes.
  base::appendLe32(b, f.extensible ? 40 : 16);
  base::appendLe16(b, f.extensible ? 0xFFFE : f.tag);
  base::appendLe16(b, f.channels);
  base::appendLe32(b, f.rate);
  // Byte rate: rate × channels × bits / 8, for example 22050 × 2 × 16 / 8 = 88200.
  base::appendLe32(b, f.rate * f.channels * f.bits / 8);
  base::appendLe16(b, f.align >= 0 ? unsigned(f.align) : f.channels * f.bits / 8);
  base::appendLe16(b, f.bits);
  if (f.extensible) {
    // Extension: valid bits, a channel mask of 0, then a 16-byte sub-format GUID.
    base::appendLe16(b, 22);
    base::appendLe16(b, f.bits);
    base::appendLe32(b, 0);
    base::appendLe16(b, f.tag);  // sub-format GUID starts with the format tag
    for (int i = 0; i < 14; ++i) b.push_back(0);
  }
  tag(b, "data");
  // ~0u writes the real data length; any other value is written as given.
  base::appendLe32(b, dataSizeField == ~0u ? uint32_t(data.size()) : dataSizeField);
  for (uint8_t v : data) b.push_back(v);
  return b;
}

TEST(WavReader, ReadsPcmFormats) {
  const std::vector<uint8_t> data{1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    Fmt fmt;
    uint32_t sizeField;
    size_t expectBytes;
  } cases[] = {
      {{1, 1, 11025, 8}, ~0u, 8},
      {{1, 2, 44100, 16}, ~0u, 8},
      {{1, 2, 22050, 16, -1, true}, ~0u, 8},  // WAVE_FORMAT_EXTENSIBLE
      {{1, 2, 22050, 16}, 0xFFFFFFFF, 8},     // streamed: length unknown, take what is there
      {{1, 2, 22050, 16}, 7, 4},              // a partial sample frame is dropped
  };
  for (const auto& c : cases) {
    auto w = parseWav(wav(c.fmt, data, c.sizeField));
    EXPECT_EQ(w.rate, c.fmt.rate);
    EXPECT_EQ(w.channels, c.fmt.channels);
    EXPECT_EQ(w.bits, c.fmt.bits);
    // The samples must be the first expectBytes data bytes, unchanged.
    EXPECT_EQ(w.pcm, std::vector<uint8_t>(data.begin(), data.begin() + long(c.expectBytes)));
  }
}

TEST(WavReader, RejectsWhatItCannotUse) {
  struct Case {
    std::vector<uint8_t> file;
    const char* message;
  } cases[] = {
      {{'R', 'I', 'F', 'F'}, "not a RIFF WAVE file"},
      {wav({3, 1, 22050, 32}, {0, 0, 0, 0}), "only uncompressed PCM"},
      {wav({1, 1, 22050, 24}, {0, 0, 0}), "24-bit samples"},
      {wav({1, 3, 22050, 16}, {0, 0, 0, 0, 0, 0}), "3 channels"},
      {wav({1, 1, 0, 16}, {0, 0}), "sample rate 0 Hz"},
      {wav({1, 2, 22050, 16, 2}, {0, 0, 0, 0}), "block alignment"},
      {wav({1, 2, 22050, 16}, {0, 0}), "no samples"},
  };
  for (const auto& c : cases) {
    try {
      // Any case that returns instead of throwing counts as a failure.
      parseWav(c.file);
      ADD_FAILURE() << "accepted; expected: " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Dropping the last 8 bytes of a file with empty data removes the "data" tag and its size, so no
  // data chunk is left.
  auto noData = wav({}, {});
  noData.resize(noData.size() - 8);  // cut the data chunk header
  EXPECT_THROW(parseWav(noData), std::runtime_error);
}

}  // namespace
