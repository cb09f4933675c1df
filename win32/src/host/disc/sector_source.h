// The 2048-byte sectors of a disc image, addressed in bytes: an image file that holds them one
// after the other (.iso, .udf), or the data track of a cue sheet's .bin of raw CD sectors.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "host/host_result.h"

namespace win32 {

constexpr uint32_t kSectorSize = 2048;

class SectorSource {
 public:
  virtual ~SectorSource() = default;

  // Fills `out` from byte `offset` of the sectors; false when any of it lies past the image's
  // end or cannot be read (what `out` then holds is unspecified).
  virtual bool read(uint64_t offset, std::span<uint8_t> out) const = 0;

  // The number of whole sectors the image holds.
  virtual uint64_t sectorCount() const = 0;
};

// Where the sectors lie in a file: from sector `start` on, each `stride` bytes long with its
// 2048 bytes of data at `dataOffset`.
struct SectorLayout {
  uint64_t start = 0;
  uint32_t stride = kSectorSize;
  uint32_t dataOffset = 0;
};

// The sectors of the file at `path`, or of the first track of the cue sheet at `cuePath`.
HostResult<std::unique_ptr<SectorSource>> openFileSectors(const std::string& path,
                                                          const SectorLayout& layout);
HostResult<std::unique_ptr<SectorSource>> openCueSectors(const std::string& cuePath);

}  // namespace win32
