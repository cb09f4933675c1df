// Nero images (.nrg): the disc's sectors, then chunks that describe its tracks, found from the
// file's last bytes. Disc-at-once images list their tracks in a DAOI (older) or DAOX (newer)
// chunk, track-at-once ones in ETNF or ETN2; the other chunks (cue sheet, sessions, CD-Text,
// media type) are not needed to find the data.
#pragma once

#include <cstdint>
#include <span>

#include "host/host_result.h"
#include "sector_source.h"

namespace win32 {

// The most of a file's end read for its chunks: a CD's take a few kilobytes.
constexpr size_t kMaxNeroDescriptorBytes = 1 << 20;

// The first data track the chunks in `tail`, the last bytes of a file of `fileSize` bytes
// (at most kMaxNeroDescriptorBytes of them), describe; kDamaged when they are damaged, or
// describe no data track.
HostResult<SectorLayout> readNeroDescriptor(std::span<const uint8_t> tail, uint64_t fileSize);

}  // namespace win32
