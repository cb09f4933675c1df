// Small movies whose sound we choose chunk by chunk: as uneven, sparse or damaged as movies in
// the world come, which our encoder never makes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "smk/enc/audio.h"

namespace scenario {

// One frame's chunk of track 0: the payload as stored (without the length), or none.
using SoundChunk = std::optional<std::vector<uint8_t>>;

// The payload of a good chunk of `frames` sample frames of a tone in `format`.
std::vector<uint8_t> toneChunk(const smk::enc::AudioFormat& format, uint32_t frames);

// A movie of 32x16 pictures, a new one each frame, at 15 frames a second, whose track 0 in
// `format` carries `chunks[i]` in frame i (one frame per chunk).
std::vector<uint8_t> soundMovie(const smk::enc::AudioFormat& format,
                                const std::vector<SoundChunk>& chunks);

}  // namespace scenario
