// Raw CD sectors told by what they hold rather than by a file's name: a .bin without its cue
// sheet, an .img, or an .iso a ripping program wrote raw.
#include <cstring>

#include "disc_layouts.h"
#include "sector_source.h"

namespace win32 {
namespace {

// Where the data of the raw sector at `at` starts, when the sector is there and holds data.
std::optional<uint32_t> dataOffsetAt(const SectorSource& file, uint64_t at) {
  cd::RawSector raw;
  if (!file.read(at, {reinterpret_cast<uint8_t*>(&raw), sizeof raw}) ||
      std::memcmp(raw.sync, cd::kSync, sizeof raw.sync) != 0)
    return std::nullopt;
  if (raw.mode == cd::kMode1) return cd::kMode1DataOffset;
  if (raw.mode == cd::kMode2 && !(raw.subheader[cd::kSubmodeByte] & cd::kForm2Flag))
    return cd::kMode2Form1DataOffset;
  return std::nullopt;
}

}  // namespace

std::optional<SectorLayout> findRawLayout(const SectorSource& file, uint64_t firstByte,
                                          uint32_t stride) {
  // The sectors of the first volume descriptors: any data track has them, ISO 9660's from
  // sector 16 on or UDF's volume recognition sequence there. Two of them must agree.
  constexpr uint64_t kFirst = iso9660::kFirstDescriptorSector;
  for (const uint32_t size : {cd::kRawSectorSize, cd::kRawSectorSize + cd::kSubchannelSize}) {
    if (stride != 0 && size != stride) continue;
    const std::optional<uint32_t> first = dataOffsetAt(file, firstByte + kFirst * size);
    if (first && dataOffsetAt(file, firstByte + (kFirst + 1) * size) == first)
      return SectorLayout{firstByte, size, *first};
  }
  return std::nullopt;
}

HostResult<std::unique_ptr<SectorSource>> openImageSectors(const std::string& path) {
  HostResult<std::unique_ptr<SectorSource>> bytes = openFileSectors(path, {});
  if (!bytes) return bytes;
  const std::optional<SectorLayout> raw = findRawLayout(**bytes, 0);
  return raw ? openFileSectors(path, *raw) : std::move(bytes);
}

}  // namespace win32
