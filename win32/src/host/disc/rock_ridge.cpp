// System use entries are a 2-letter signature, their own length (4 or more, the header
// included), a version and their data; an area ends at its last whole entry or at "ST".
#include "rock_ridge.h"

#include <cdio/iso9660.h>

#include <vector>

#include "base/little_endian.h"
#include "disc_volume.h"

namespace win32 {
namespace {

constexpr size_t kRecordHeader = sizeof(iso9660_dir_t);  // up to the name

bool Is(std::span<const uint8_t> entry, const char (&signature)[3]) {
  return entry[0] == signature[0] && entry[1] == signature[1];
}

struct Continuation {
  uint32_t block = 0;
  uint32_t offset = 0;
  uint32_t length = 0;
};

}  // namespace

std::span<const uint8_t> SystemUseArea(std::span<const uint8_t> record, uint8_t skip) {
  if (record.size() <= kRecordHeader) return {};
  const size_t nameLength = record[kRecordHeader - 1];
  // The name is padded to an even length of record.
  const size_t start = kRecordHeader + nameLength + (nameLength % 2 == 0 ? 1 : 0) + skip;
  return start < record.size() ? record.subspan(start) : std::span<const uint8_t>();
}

std::optional<uint8_t> RockRidgeSkip(std::span<const uint8_t> first) {
  const std::span<const uint8_t> area = SystemUseArea(first, 0);
  if (area.size() < 7 || !Is(area, "SP") || area[2] < 7 || area[4] != 0xBE || area[5] != 0xEF)
    return std::nullopt;
  return area[6];
}

std::optional<std::string> RockRidgeName(const SectorSource& sectors,
                                         std::span<const uint8_t> area) {
  std::string name;
  bool named = false;
  std::vector<uint8_t> continuation;
  for (int hops = 0;; ++hops) {
    std::optional<Continuation> next;
    for (size_t at = 0; at + 4 <= area.size();) {
      const std::span<const uint8_t> entry = area.subspan(at);
      const uint8_t length = entry[2];
      if (length < 4 || length > entry.size() || Is(entry, "ST")) break;
      if (Is(entry, "NM") && length >= 5 &&
          !(entry[4] & (ISO_ROCK_NM_CURRENT | ISO_ROCK_NM_PARENT))) {
        name.append(reinterpret_cast<const char*>(entry.data()) + 5, length - 5);
        named = true;
      } else if (Is(entry, "CE") && length >= 28) {
        next = Continuation{base::readLe32(&entry[4]), base::readLe32(&entry[12]),
                            base::readLe32(&entry[20])};
      }
      at += length;
    }
    if (!next || hops == kMaxContinuations || next->offset >= kSectorSize ||
        next->length > kSectorSize - next->offset)
      break;
    continuation.resize(next->length);
    if (!sectors.Read(uint64_t{next->block} * kSectorSize + next->offset, continuation)) break;
    area = continuation;
  }
  if (!named || name.empty()) return std::nullopt;
  return name;
}

}  // namespace win32
