/*
 * Builds the audio side of an encoded movie: checks an AudioFormat, packs it into the header's
 * rate field, and turns one chunk of interleaved PCM into a chunk payload. Raw formats are copied
 * unchanged; packed ones become a 4-byte sample byte count followed by a bit stream of per-channel
 * differences, coded with one small Huffman tree per channel and sample byte.
 */
#include "smk/enc/audio.h"

#include <array>

#include "base/little_endian.h"
#include "smk/enc/bit_writer.h"
#include "smk/enc/small_tree.h"
#include "smk/format.h"
#include "smk/limits.h"

namespace smk::enc {

namespace {

Error audioError(const char* message) {
  return Error{ErrorKind::kInvalid, Part::kAudio, message, 0, -1, -1};
}

}  // namespace

Status checkAudioFormat(const AudioFormat& f) {
  // The rate must fit the bits below the flags, since the decoder masks the field with the same
  // constant.
  if (f.rate == 0 || f.rate > format::kAudioRateMask) return audioError("audio rate out of range");
  if ((f.channels != 1 && f.channels != 2) || (f.bits != 8 && f.bits != 16))
    return audioError("audio must be 8 or 16 bits, mono or stereo");
  return {};
}

uint32_t audioRateField(const AudioFormat& f) {
  using namespace format;
  // No Bink flag is ever set here, so the decoder reads the track as raw PCM or Smacker DPCM
  // depending on the packed flag alone.
  const uint32_t flags = kAudioPresent | (f.packed ? kAudioPacked : 0) |
                         (f.bits == 16 ? kAudio16Bit : 0) | (f.channels == 2 ? kAudioStereo : 0);
  return f.rate | flags << kAudioFlagsShift;
}

Result<std::vector<uint8_t>> audioChunkPayload(const AudioFormat& f, std::span<const uint8_t> pcm) {
  if (Status s = checkAudioFormat(f); !s) return s.error();
  // pcm must split into whole sample frames of f.frameBytes() bytes.
  if (pcm.empty() || pcm.size() % f.frameBytes() != 0)
    return audioError("audio chunk must hold whole, non-empty sample frames");
  if (!f.packed) return std::vector<uint8_t>(pcm.begin(), pcm.end());
  if (pcm.size() > limits::kMaxDecodedAudioChunk)
    return Error{ErrorKind::kTooLarge, Part::kAudio, "packed audio chunk above 16 MiB", 0, -1, -1};

  const bool stereo = f.channels == 2, is16 = f.bits == 16;
  const size_t count = pcm.size() / (is16 ? 2 : 1);  // samples over all channels
  auto sample = [&](size_t j) -> uint32_t { return is16 ? base::readLe16(&pcm[2 * j]) : pcm[j]; };

  // Differences per channel, wrapping; tree t = channel * (is16 ? 2 : 1) + byte.
  const unsigned trees = 1u << ((stereo ? 1 : 0) + (is16 ? 1 : 0));
  std::vector<std::array<uint64_t, 256>> counts(trees, std::array<uint64_t, 256>{});
  std::vector<uint32_t> deltas(count, 0);
  const uint32_t mask = is16 ? 0xFFFF : 0xFF;
  // Each channel's first sample is sent raw, so deltas start after it; stereo samples alternate,
  // even j in channel 0 and odd j in channel 1. For 8-bit mono samples 250 then 3, (3 - 250) &
  // 0xFF = 9.
  for (size_t j = f.channels; j < count; ++j) {
    const unsigned c = stereo ? unsigned(j & 1) : 0;
    deltas[j] = (sample(j) - sample(j - f.channels)) & mask;
    if (is16) {
      ++counts[c * 2][deltas[j] & 0xFF];
      ++counts[c * 2 + 1][deltas[j] >> 8];
    } else {
      ++counts[c][deltas[j]];
    }
  }
  std::vector<HuffmanCode> code;
  for (const auto& c : counts) code.push_back(buildSmallTree(c));

  BitWriter bits;
  // A leading 1 bit, then the stereo and 16-bit flags, precede the trees.
  bits.putBit(true);
  bits.putBit(stereo);
  bits.putBit(is16);
  for (const auto& c : code) writeSmallTree(bits, c);
  // Start values are written right channel first, and a 16-bit one high byte first.
  for (int c = int(f.channels) - 1; c >= 0; --c) {  // right channel's start value first
    uint32_t v = sample(size_t(c));
    if (is16) {
      bits.put(v >> 8, 8);
      bits.put(v & 0xFF, 8);
    } else {
      bits.put(v, 8);
    }
  }
  for (size_t j = f.channels; j < count; ++j) {
    const unsigned c = stereo ? unsigned(j & 1) : 0;
    if (is16) {
      code[c * 2].write(bits, deltas[j] & 0xFF);
      code[c * 2 + 1].write(bits, deltas[j] >> 8);
    } else {
      code[c].write(bits, deltas[j]);
    }
  }
  const std::vector<uint8_t> body = bits.finish();
  std::vector<uint8_t> out;
  out.reserve(4 + body.size());
  // The payload opens with the decoded size in bytes, the 4-byte field sized chunks begin with.
  base::appendLe32(out, uint32_t(pcm.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace smk::enc
