// Alcohol 120% images: a binary descriptor (.mds) that lays out the disc's sessions and tracks,
// and the file of their sectors (.mdf), which the descriptor names (as "*.mdf": the .mds's own
// name with that extension).
#pragma once

#include <string>
#include <string_view>

#include "host/host_result.h"
#include "sector_source.h"

namespace win32 {

// The largest descriptor read: a CD's takes a few kilobytes, a DVD's with its data position
// measurements some hundreds.
constexpr size_t kMaxAlcoholDescriptorBytes = 1 << 20;

struct AlcoholTrack {
  std::string file;  // as the descriptor names it; empty when it names none
  SectorLayout layout;
};

// The first data track of the first session of the descriptor `bytes`; kDamaged when it is
// damaged or the session holds no data track.
HostResult<AlcoholTrack> readAlcoholDescriptor(std::string_view bytes);

}  // namespace win32
