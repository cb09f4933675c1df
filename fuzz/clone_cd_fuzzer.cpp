// libFuzzer target: the CloneCD control file reader. A sheet it takes gives a track whose start
// and mode are ones a disc can have; a refusal always says why.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/disc/clone_cd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > win32::kMaxCloneCdSheetBytes) return 0;  // the reader is never given more
  const auto track = win32::readCloneCdSheet({reinterpret_cast<const char*>(data), size});
  if (!track) {
    if (track.error().reason.empty()) std::abort();
    return 0;
  }
  if (track->dataOffset != 0 && track->dataOffset != 16 && track->dataOffset != 24) std::abort();
  return 0;
}
