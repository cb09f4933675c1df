// The movie's sound as one stream: the selected tracks, converted to 16-bit samples at the
// first track's rate with the widest channel count among them, summed and clipped. A movie
// cannot make it large: tracks faster than sound hardware plays are left out, and one frame
// gives at most a few seconds of the stream, however its tracks' rates differ.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "smk/header.h"

namespace vid {

// The fastest track played, in Hz: what sound hardware plays at most.
constexpr uint32_t kFastestTrack = 192000;
// The most sound one frame gives, in seconds of the stream; the rest of its chunks is dropped.
constexpr uint32_t kMostSecondsAFrame = 4;

struct StreamFormat {
  uint32_t rate = 0;      // Hz
  uint16_t channels = 0;  // 1 or 2; 16-bit signed samples, interleaved
};

class AudioMixer {
 public:
  // The mask selects track i with smk::format::trackMaskBit(i). Tracks the reader cannot
  // decode, or faster than kFastestTrack, are left out.
  // false when no selected track is left: the movie is silent.
  bool configure(const smk::Header& header, uint32_t trackMask);
  const StreamFormat& format() const { return format_; }

  // One frame's chunks (indexed by track) as sample frames of the stream: as long as the
  // longest converted chunk (kMostSecondsAFrame at most), the shorter ones padded with
  // silence. A track whose chunk was lost to damage stands for `lost` bytes of silence, so
  // that the sound after it keeps its time. Valid until the next call.
  std::span<const int16_t> mix(
      const std::array<std::span<const uint8_t>, smk::limits::kAudioTracks>& chunks,
      const std::array<uint32_t, smk::limits::kAudioTracks>& lost);

 private:
  struct Track {
    int index = 0;
    uint32_t rate = 0;
    uint8_t channels = 0;
    uint8_t bits = 0;
    uint64_t consumed = 0;  // the track's sample frames so far: keeps resampling in step
  };
  // Adds one chunk of `track` to sum_ from the start, or `silentBytes` of silence when the
  // chunk is empty; returns its length in stream frames.
  size_t add(Track& track, std::span<const uint8_t> chunk, uint32_t silentBytes);

  StreamFormat format_;
  std::vector<Track> tracks_;
  std::vector<int32_t> sum_;
  std::vector<int16_t> out_;
};

}  // namespace vid
