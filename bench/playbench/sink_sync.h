// When a movie's sound played at the sink against when its frames were shown, from a recording
// of the sink's monitor that holds the sound unchanged (the sink runs at the movie's format).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "sink_recorder.h"

namespace playbench {

// One play of the movie: each frame shown, as its index and the time it was shown (now()).
using ShownFrames = std::vector<std::pair<uint32_t, double>>;

struct SinkSync {
  uint64_t expected = 0;  // sample frames of the movie's sound
  uint64_t received = 0;  // of them, in the recording from its start to the last one found
  size_t measured = 0;    // frames whose sound was found (silent stretches have none)
  double minMs = 0, medianMs = 0, maxMs = 0;  // sound behind the picture (negative: ahead)
};

// `sound`: the movie's sound as the program plays it (16-bit, the recording's rate and
// channels); one result per play, in order.
std::vector<SinkSync> syncAtSink(const Recording& recording, const std::vector<int16_t>& sound,
                                 double framePeriod, const std::vector<ShownFrames>& plays);

}  // namespace playbench
