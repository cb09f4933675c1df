/*
 * Finds the first data track of a Nero image from the chunk list at the file's end, given only
 * those trailing bytes. The footer says how wide the first-chunk offset is and where the chunks
 * begin. readNeroDescriptor walks the chunks up to END! and turns each track list into Track
 * records through daoTracks or taoTracks. The first track whose mode sectorsOf knows becomes the
 * returned SectorLayout, once its sector size and byte range are checked.
 */
#include "nero_nrg.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/little_endian.h"
#include "disc_layouts.h"

namespace win32 {
namespace {

using base::readBe16;
using base::readBe32;
using base::readBe64;

// Compares only the four letters; the literal's terminating zero is not compared, so `id` needs
// just four readable bytes.
bool isId(const uint8_t* id, const char (&name)[5]) { return std::memcmp(id, name, 4) == 0; }

// Sectors of a track of `mode`; nothing for sound and for modes that hold no file system.
std::optional<SectorLayout> sectorsOf(uint32_t mode) {
  // firstByte stays 0 here for the caller to fill in. Raw modes keep the 2352-byte sector with its
  // data after the header, and the subchannel modes only lengthen the stride, so the data offset
  // is unchanged.
  switch (mode) {
    case nero::kModeData:
    case nero::kModeMode2Form1:
      return SectorLayout{0, kSectorSize, 0};
    case nero::kModeRaw:
      return SectorLayout{0, cd::kRawSectorSize, cd::kMode1DataOffset};
    case nero::kModeMode2Raw:
      return SectorLayout{0, cd::kRawSectorSize, cd::kMode2Form1DataOffset};
    case nero::kModeRawSub:
      return SectorLayout{0, cd::kRawSectorSize + cd::kSubchannelSize, cd::kMode1DataOffset};
    case nero::kModeMode2RawSub:
      return SectorLayout{0, cd::kRawSectorSize + cd::kSubchannelSize, cd::kMode2Form1DataOffset};
    default:
      return std::nullopt;
  }
}

struct Track {
  uint32_t mode;
  uint32_t sectorSize;  // 0 where the chunk gives none
  uint64_t start;       // its index 1, in bytes of the file
  uint64_t end;
};

template <class Layout>
Layout layoutIn(std::span<const uint8_t> body, size_t offset) {
  return layoutAt<Layout>(body.data() + offset);
}

// The tracks of a DAOI or DAOX body.
template <class Entry, bool kWide>
std::vector<Track> daoTracks(std::span<const uint8_t> body) {
  std::vector<Track> tracks;
  // The caller has checked that the body holds a DaoHeader, and `at` grows only while a whole
  // entry remains, so the unsigned subtraction never wraps. Trailing bytes shorter than an entry
  // are ignored.
  for (size_t at = sizeof(nero::DaoHeader); body.size() - at >= sizeof(Entry);
       at += sizeof(Entry)) {
    const auto entry = layoutIn<Entry>(body, at);
    const auto wide = [](const uint8_t* p) { return kWide ? readBe64(p) : readBe32(p); };
    tracks.push_back(
        {readBe16(entry.mode), readBe16(entry.sectorSize), wide(entry.index1), wide(entry.end)});
  }
  return tracks;
}

// The tracks of an ETNF or ETN2 body.
template <class Entry, bool kWide>
std::vector<Track> taoTracks(std::span<const uint8_t> body) {
  std::vector<Track> tracks;
  // Track-at-once entries follow no header and give no sector size, so the stride later comes from
  // the mode alone.
  for (size_t at = 0; body.size() - at >= sizeof(Entry); at += sizeof(Entry)) {
    const auto entry = layoutIn<Entry>(body, at);
    const auto wide = [](const uint8_t* p) { return kWide ? readBe64(p) : readBe32(p); };
    const uint64_t offset = wide(entry.offset);
    const uint64_t length = wide(entry.length);
    tracks.push_back({readBe32(entry.mode), 0, offset,
                      length > kMaxImageOffset ? kMaxImageOffset + 1 : offset + length});
  }
  return tracks;
}

}  // namespace

HostResult<SectorLayout> readNeroDescriptor(std::span<const uint8_t> tail, uint64_t fileSize) {
  const auto damaged = [](const std::string& what) {
    return HostError{.reason = "its Nero descriptor is damaged (" + what + ")"};
  };
  // With a 10 MiB file and a 1 MiB tail, tailStart is 9 MiB, and file offset x is read at tail[x -
  // tailStart].
  const uint64_t tailStart = fileSize - tail.size();
  uint64_t first;
  uint64_t end;  // of the chunks: where the footer starts
  if (tail.size() >= sizeof(nero::Footer2) &&
      isId(tail.data() + tail.size() - sizeof(nero::Footer2), "NER5")) {
    first = readBe64(layoutIn<nero::Footer2>(tail, tail.size() - sizeof(nero::Footer2)).firstChunk);
    end = fileSize - sizeof(nero::Footer2);
  } else if (tail.size() >= sizeof(nero::Footer1) &&
             isId(tail.data() + tail.size() - sizeof(nero::Footer1), "NERO")) {
    first = readBe32(layoutIn<nero::Footer1>(tail, tail.size() - sizeof(nero::Footer1)).firstChunk);
    end = fileSize - sizeof(nero::Footer1);
  } else {
    return HostError{.reason = "it is not a Nero image"};
  }
  if (first > end) return damaged("its chunks start past its end");
  // Chunks that start before the tail cannot be read from it. A first chunk at 8 MiB, with the 9
  // MiB tailStart above, is reported as too large rather than damaged.
  if (first < tailStart)
    return HostError{HostError::Kind::kTooLarge, "its Nero descriptor is too large"};

  std::optional<Track> found;
  bool anyTrack = false;
  // first ≤ end was checked, and each step adds only sizes already checked against end - at. So
  // `at` never passes `end`, and the subtractions below cannot wrap.
  for (uint64_t at = first; !found;) {
    if (end - at < sizeof(nero::ChunkHeader)) return damaged("it has no END! chunk");
    const auto header = layoutIn<nero::ChunkHeader>(tail, at - tailStart);
    at += sizeof header;
    const uint32_t size = readBe32(header.size);
    if (size > end - at) return damaged("a chunk runs past its end");
    const std::span<const uint8_t> body = tail.subspan(at - tailStart, size);
    at += size;
    std::vector<Track> tracks;
    // END! ends the walk before its body is used. Chunks of other identifiers leave `tracks` empty
    // and are skipped by their size.
    if (isId(header.id, "END!")) break;
    if ((isId(header.id, "DAOI") || isId(header.id, "DAOX")) && size < sizeof(nero::DaoHeader))
      return damaged("a short disc-at-once chunk");
    if (isId(header.id, "DAOI")) tracks = daoTracks<nero::DaoTrack1, false>(body);
    if (isId(header.id, "DAOX")) tracks = daoTracks<nero::DaoTrack2, true>(body);
    if (isId(header.id, "ETNF")) tracks = taoTracks<nero::TaoTrack1, false>(body);
    if (isId(header.id, "ETN2")) tracks = taoTracks<nero::TaoTrack2, true>(body);
    // anyTrack separates an image listing only sound tracks from one listing no track at all,
    // which is reported as damaged.
    for (const Track& track : tracks) {
      anyTrack = true;
      if (sectorsOf(track.mode)) {
        found = track;
        break;
      }
    }
  }
  if (!found) return anyTrack ? HostError{.reason = "it holds no data track"} : damaged("no track");

  SectorLayout layout = *sectorsOf(found->mode);
  // A sector size given by a disc-at-once chunk must equal its mode's stride. A kModeRaw track of
  // 2448-byte sectors is rejected, since that mode gives 2352.
  if (found->sectorSize != 0 && found->sectorSize != layout.stride) {
    return damaged("sectors of " + std::to_string(found->sectorSize) + " bytes in mode " +
                   std::to_string(found->mode));
  }
  // The track must not end before it starts and must end no later than the first chunk, since the
  // sectors precede the chunk list.
  if (found->start > found->end || found->end > first)
    return damaged("its data track lies outside its sectors");
  layout.firstByte = found->start;
  return layout;
}

}  // namespace win32
