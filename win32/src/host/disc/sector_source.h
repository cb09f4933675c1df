// The 2048-byte sectors of a disc image, addressed in bytes: an image file that holds them one
// after the other (.iso, .udf), or the first data track of an image of raw CD sectors: a bare
// one, or one a cue sheet, a CloneCD .ccd, an Alcohol .mds or a Nero .nrg describes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "host/host_result.h"

namespace win32 {

constexpr uint32_t kSectorSize = 2048;

// No image file is larger (a Blu-ray disc holds under 2^37 bytes): a descriptor that places a
// track past it is damaged, and offsets below it add up without overflow.
constexpr uint64_t kMaxImageOffset = uint64_t{1} << 48;

class SectorSource {
 public:
  virtual ~SectorSource() = default;

  // Fills `out` from byte `offset` of the sectors; false when any of it lies past the image's
  // end or cannot be read (what `out` then holds is unspecified).
  virtual bool read(uint64_t offset, std::span<uint8_t> out) const = 0;

  // The number of whole sectors the image holds.
  virtual uint64_t sectorCount() const = 0;
};

// Where the sectors lie in a file: from byte `firstByte` on, each `stride` bytes long with its
// 2048 bytes of data at `dataOffset`.
struct SectorLayout {
  uint64_t firstByte = 0;
  uint32_t stride = kSectorSize;
  uint32_t dataOffset = 0;
  bool operator==(const SectorLayout&) const = default;
};

// The sectors of the file at `path` as `layout` places them.
HostResult<std::unique_ptr<SectorSource>> openFileSectors(const std::string& path,
                                                          const SectorLayout& layout);

// The layout of raw CD sectors (2352 bytes, or 2448 with subchannel data) of mode 1 or mode 2
// form 1 whose sector 0 starts at `firstByte` of `file` (read as plain bytes), found by the sync
// pattern and the header of the first volume descriptors' sectors; nothing when they are not
// there. `stride`, when not 0, is the only sector size tried.
std::optional<SectorLayout> findRawLayout(const SectorSource& file, uint64_t firstByte,
                                          uint32_t stride = 0);

// An image file under any name: raw sectors when findRawLayout finds them, else 2048-byte ones.
HostResult<std::unique_ptr<SectorSource>> openImageSectors(const std::string& path);

// The first data track the descriptor at `path` gives, in the file it names.
HostResult<std::unique_ptr<SectorSource>> openCueSectors(const std::string& cuePath);
HostResult<std::unique_ptr<SectorSource>> openCloneCdSectors(const std::string& ccdPath);
HostResult<std::unique_ptr<SectorSource>> openAlcoholSectors(const std::string& mdsPath);
HostResult<std::unique_ptr<SectorSource>> openNeroSectors(const std::string& nrgPath);

}  // namespace win32
