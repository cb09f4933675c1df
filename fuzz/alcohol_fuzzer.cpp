// libFuzzer target: the Alcohol 120% descriptor reader. A descriptor it takes gives a track
// whose data lies within each of its sectors; a refusal always says why.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/disc/alcohol_mds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > win32::kMaxAlcoholDescriptorBytes) return 0;  // the reader is never given more
  const auto track = win32::readAlcoholDescriptor({reinterpret_cast<const char*>(data), size});
  if (!track) {
    if (track.error().reason.empty()) std::abort();
    return 0;
  }
  const win32::SectorLayout& layout = track->layout;
  if (layout.dataOffset + win32::kSectorSize > layout.stride ||
      layout.firstByte > win32::kMaxImageOffset)
    std::abort();
  return 0;
}
