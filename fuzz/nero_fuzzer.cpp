// libFuzzer target: the Nero image reader's chunks. The input is the file's end: three bytes
// (big-endian) saying how many bytes of sectors come before it, then its last bytes, chunks and
// footer. What it takes gives a track whose data lies within each sector and before the chunks;
// a refusal always says why.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "host/disc/nero_nrg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kPrefix = 3;
  if (size < kPrefix || size - kPrefix > win32::kMaxNeroDescriptorBytes) return 0;
  const uint64_t before = uint64_t{data[0]} << 16 | uint64_t{data[1]} << 8 | data[2];
  const std::span<const uint8_t> tail(data + kPrefix, size - kPrefix);
  const auto layout = win32::readNeroDescriptor(tail, before + tail.size());
  if (!layout) {
    if (layout.error().reason.empty()) std::abort();
    return 0;
  }
  if (layout->dataOffset + win32::kSectorSize > layout->stride ||
      layout->firstByte > before + tail.size())
    std::abort();
  return 0;
}
