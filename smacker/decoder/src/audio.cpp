/*
 * Turns one frame's audio chunk into sample bytes for a track: raw PCM is copied in whole sample
 * frames, and packed chunks are read as Huffman-coded deltas using trees held in trees_. Each call
 * returns null on success or a fixed message naming the damage, and sets lost to the bytes a
 * damaged chunk declared, so the caller can keep time with silence.
 */
#include "audio.h"

#include <cstring>
#include <new>

#include "base/little_endian.h"
#include "bit_reader.h"

namespace smk::detail {

namespace {

// Resizes without throwing: false when memory runs out.
bool resize(std::vector<uint8_t>& v, size_t n) {
  try {
    v.resize(n);
  } catch (const std::bad_alloc&) {
    v.clear();
    return false;
  }
  return true;
}

}  // namespace

const char* AudioDecoder::decode(const AudioTrack& track, std::span<const uint8_t> payload,
                                 std::vector<uint8_t>& out, uint32_t& lost) {
  out.clear();
  lost = 0;
  if (track.codec == AudioCodec::kSmackerDpcm)
    return decodePacked(track, payload.data(), payload.size(), out, lost);
  // Raw PCM: whole sample frames only; less than one is an error.
  const size_t frameBytes = size_t{track.channels} * (track.bitsPerSample / 8);
  // Bytes of a trailing partial sample frame are dropped: stereo 16-bit has 4-byte frames, so a
  // 10-byte payload gives 8.
  const size_t n = payload.size() - payload.size() % frameBytes;
  if (n == 0) return "raw audio chunk shorter than one sample";
  if (!resize(out, n)) return "out of memory for audio";
  std::memcpy(out.data(), payload.data(), n);
  return nullptr;
}

const char* AudioDecoder::decodePacked(const AudioTrack& track, const uint8_t* data, size_t size,
                                       std::vector<uint8_t>& out, uint32_t& lost) {
  // A chunk whose "data present" bit is 0 counts as one byte long; FFmpeg then decodes the
  // bytes after that byte as a chunk of their own, and so do we.
  for (;;) {
    if (size < 4) return "packed audio chunk too short";
    const uint32_t decodedSize = base::readLe32(data);
    // From here on the chunk declares its length, whatever else is wrong with it.
    const uint32_t trackFrame = uint32_t{track.channels} * (track.bitsPerSample / 8);
    // Rounded down to whole track frames so the silence stays aligned: 1001 declared bytes of
    // stereo 16-bit count as 1000.
    if (decodedSize <= limits::kMaxDecodedAudioChunk) lost = decodedSize - decodedSize % trackFrame;
    if (size == 4) return "packed audio chunk too short";
    if (decodedSize > limits::kMaxDecodedAudioChunk)
      return "packed audio chunk decodes to more than 16 MiB";
    BitReader br(data + 4, size - 4);
    if (br.bit()) {
      const bool stereo = br.bit();
      const bool is16 = br.bit();
      if (stereo != (track.channels == 2))
        return "packed audio chunk disagrees with the track's channels";
      if (is16 != (track.bitsPerSample == 16))
        return "packed audio chunk disagrees with the track's sample width";
      const unsigned channels = stereo ? 2 : 1;
      const unsigned bytesPerSample = is16 ? 2 : 1;
      if (decodedSize % (channels * bytesPerSample) != 0)
        return "packed audio size is not a whole number of samples";
      if (decodedSize == 0) return "packed audio chunk with no samples";
      // One tree per byte of each channel: 1 for mono 8-bit, 2 for stereo 8-bit or mono 16-bit, 4
      // for stereo 16-bit.
      const unsigned treeCount = 1u << (channels - 1 + bytesPerSample - 1);
      for (unsigned t = 0; t < treeCount; ++t) {
        br.skip(1);  // presence bit: the tree is always there
        if (!trees_[t].read(br)) return "invalid Huffman tree in packed audio";
        br.skip(1);  // end bit
      }
      if (!resize(out, decodedSize)) return "out of memory for audio";
      uint8_t* o = out.data();
      const uint32_t samples = decodedSize / bytesPerSample;
      if (is16) {
        uint16_t pred[2];
        // The first predictors are stored last channel first, high byte before low, and are
        // written out unchanged as the first samples; decodedSize, a nonzero multiple of a sample
        // frame, has room for them.
        for (int c = static_cast<int>(channels) - 1; c >= 0; --c) {
          const uint32_t hi = br.read(8);
          pred[c] = static_cast<uint16_t>(hi << 8 | br.read(8));
        }
        for (unsigned c = 0; c < channels; ++c) {
          base::writeLe16(&o[2 * c], pred[c]);
        }
        // samples counts one value per channel, so in stereo even i is left and odd i right; tree
        // 2c gives the low delta byte and 2c+1 the high one, and the sum wraps modulo 65536.
        for (uint32_t i = channels; i < samples; ++i) {
          // The reader may run past its data; that shows here as a negative count, checked before
          // each sample.
          if (br.bitsLeft() < 0) {
            out.clear();
            return "packed audio data ends early";
          }
          const unsigned c = stereo ? (i & 1) : 0;
          uint32_t d = trees_[2 * c].decode(br);
          d |= uint32_t{trees_[2 * c + 1].decode(br)} << 8;
          pred[c] = static_cast<uint16_t>(pred[c] + d);
          base::writeLe16(&o[2 * i], pred[c]);
        }
      } else {
        uint8_t pred[2];
        for (int c = static_cast<int>(channels) - 1; c >= 0; --c)
          pred[c] = static_cast<uint8_t>(br.read(8));
        for (unsigned c = 0; c < channels; ++c) o[c] = pred[c];
        for (uint32_t i = channels; i < samples; ++i) {
          if (br.bitsLeft() < 0) {
            out.clear();
            return "packed audio data ends early";
          }
          const unsigned c = stereo ? (i & 1) : 0;
          pred[c] = static_cast<uint8_t>(pred[c] + trees_[c].decode(br));
          o[i] = pred[c];
        }
      }
      lost = 0;
      return nullptr;
    }
    // This byte carried no data: its declared size is dropped and the bytes after it are tried as
    // a chunk of their own.
    lost = 0;
    ++data;
    --size;
  }
}

}  // namespace smk::detail
