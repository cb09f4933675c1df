// System use entries are a 2-letter signature, their own length (4 or more, the header
// included), a version and their data; an area ends at its last whole entry or at "ST".
#include "rock_ridge.h"

#include <vector>

#include "base/little_endian.h"
#include "disc_layouts.h"
#include "disc_volume.h"

namespace win32 {
namespace {

using iso9660::AlternateNameEntry;
using iso9660::ChildLinkEntry;
using iso9660::ContinuationEntry;
using iso9660::DirectoryRecord;
using iso9660::SharingProtocolEntry;
using iso9660::SystemUseEntry;

// Matches only the first two bytes; callers make sure the entry holds at least that many.
bool is(std::span<const uint8_t> entry, const char (&signature)[3]) {
  return entry[0] == signature[0] && entry[1] == signature[1];
}

struct Continuation {
  uint32_t block = 0;
  uint32_t offset = 0;
  uint32_t length = 0;
};

}  // namespace

std::span<const uint8_t> systemUseArea(std::span<const uint8_t> record, uint8_t skip) {
  // A record no longer than the fixed part has no room for a name or an area.
  if (record.size() <= sizeof(DirectoryRecord)) return {};
  const size_t nameLength = record[offsetof(DirectoryRecord, identifierLength)];
  // The name is padded to an even length of record.
  const size_t start = sizeof(DirectoryRecord) + nameLength + (nameLength % 2 == 0 ? 1 : 0) + skip;
  // A 10-byte name gives a start of sizeof(DirectoryRecord) + 11 + skip; a start at or past the
  // record's end gives an empty area.
  return start < record.size() ? record.subspan(start) : std::span<const uint8_t>();
}

std::optional<uint8_t> rockRidgeSkip(std::span<const uint8_t> first) {
  const std::span<const uint8_t> area = systemUseArea(first, 0);
  if (area.size() < sizeof(SharingProtocolEntry) || !is(area, "SP")) return std::nullopt;
  const auto entry = layoutAt<SharingProtocolEntry>(area.data());
  // The SP entry must be the area's first entry, cover its whole layout and carry both check
  // bytes; anything else means no Rock Ridge.
  if (entry.header.length < sizeof entry || entry.check[0] != 0xBE || entry.check[1] != 0xEF)
    return std::nullopt;
  return entry.skip;
}

RockRidgeFields rockRidgeFields(const SectorSource& sectors, std::span<const uint8_t> area) {
  RockRidgeFields fields;
  std::string name;
  bool named = false;
  std::vector<uint8_t> continuation;
  // Reads the record's own area, then each area a CE entry points to, at most kMaxContinuations of
  // them. When an area holds several CE entries, the last one is followed.
  for (int hops = 0;; ++hops) {
    std::optional<Continuation> next;
    for (size_t at = 0; at + sizeof(SystemUseEntry) <= area.size();) {
      const std::span<const uint8_t> entry = area.subspan(at);
      const uint8_t length = layoutAt<SystemUseEntry>(entry.data()).length;
      // A length below the header or past the area's end counts as damage and, like ST, ends this
      // area; what was read before is kept.
      if (length < sizeof(SystemUseEntry) || length > entry.size() || is(entry, "ST")) break;
      // NM entries flagged as the current or parent folder are ignored. The others are appended in
      // turn, so a name split over several NM entries, even across continuation areas, is joined.
      if (is(entry, "NM") && length >= sizeof(AlternateNameEntry) &&
          !(layoutAt<AlternateNameEntry>(entry.data()).flags &
            (iso9660::kNameCurrent | iso9660::kNameParent))) {
        name.append(reinterpret_cast<const char*>(entry.data()) + sizeof(AlternateNameEntry),
                    length - sizeof(AlternateNameEntry));
        named = true;
      } else if (is(entry, "CL") && length >= sizeof(ChildLinkEntry)) {
        fields.movedFolder = base::readLe32(layoutAt<ChildLinkEntry>(entry.data()).block);
      } else if (is(entry, "RE")) {
        fields.moved = true;
      } else if (is(entry, "CE") && length >= sizeof(ContinuationEntry)) {
        const auto continued = layoutAt<ContinuationEntry>(entry.data());
        next = Continuation{base::readLe32(continued.block), base::readLe32(continued.offset),
                            base::readLe32(continued.length)};
      }
      at += length;
    }
    // A continuation must lie inside one sector: offset 2000 with length 100 runs past 2048 and
    // stops the search.
    if (!next || hops == kMaxContinuations || next->offset >= kSectorSize ||
        next->length > kSectorSize - next->offset)
      break;
    // Resizing may move the buffer the last area pointed into, but that area is not read again,
    // since its CE values were copied into `next`.
    continuation.resize(next->length);
    if (!sectors.read(uint64_t{next->block} * kSectorSize + next->offset, continuation)) break;
    area = continuation;
  }
  // NM entries with no text leave the name unset.
  if (named && !name.empty()) fields.name = std::move(name);
  return fields;
}

}  // namespace win32
