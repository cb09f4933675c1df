/*
 * Reads an Alcohol 120% descriptor. It checks the header's signature, takes the first session, and
 * scans its track blocks for the lowest-numbered data track. It then maps that track's mode and
 * sector size to where data sits in each sector, and reads the data file's name from the track's
 * footer. Every structure is fetched through `at`, so a short or damaged descriptor gives an error
 * instead of a read past its end.
 */
#include "alcohol_mds.h"

#include <cstring>
#include <optional>

#include "base/little_endian.h"
#include "disc_layouts.h"

namespace win32 {
namespace {

using base::readLe16;
using base::readLe32;
using base::readLe64;

// The structure at `offset` of `bytes`, when all of it is there.
template <class Layout>
std::optional<Layout> at(std::string_view bytes, uint64_t offset) {
  // Testing offset against the size first keeps size - offset from wrapping when offset lies past
  // the end.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(Layout)) return std::nullopt;
  return layoutAt<Layout>(reinterpret_cast<const uint8_t*>(bytes.data()) + offset);
}

// The data's place in each sector of a track of `mode` whose sectors are `size` bytes.
std::optional<uint32_t> dataOffset(uint8_t mode, uint32_t size) {
  const bool mode1 = mode == alcohol::kMode1 || mode == alcohol::kModeDvd;
  const bool mode2 = mode == alcohol::kMode2 || mode == alcohol::kMode2Form1 ||
                     mode == alcohol::kMode2Form1Alternate;
  // 2048-byte sectors hold only data, so it starts at 0. Raw sectors, with or without subchannel
  // bytes, need the mode's offset, and a DVD track with raw sectors gets none.
  if (size == kSectorSize && (mode1 || mode2)) return 0;
  if (size != cd::kRawSectorSize && size != cd::kRawSectorSize + cd::kSubchannelSize)
    return std::nullopt;
  if (mode == alcohol::kMode1) return cd::kMode1DataOffset;
  if (mode2) return cd::kMode2Form1DataOffset;
  return std::nullopt;
}

// The name at `offset`: 8-bit or UTF-16 characters up to a NUL; nothing when it runs past the
// descriptor or holds characters outside ASCII.
std::optional<std::string> nameAt(std::string_view bytes, uint64_t offset, bool wide) {
  constexpr size_t kMaxName = 255;
  const size_t width = wide ? 2 : 1;
  std::string name;
  for (uint64_t i = offset;; i += width) {
    // The bound is checked before each character, so a name longer than 255 characters, or one
    // with no NUL before the end, gives nothing.
    if (i > bytes.size() || bytes.size() - i < width || name.size() > kMaxName) return std::nullopt;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + i;
    const uint16_t c = wide ? readLe16(p) : *p;
    if (c == 0) return name;
    if (c >= 0x80) return std::nullopt;
    name += static_cast<char>(c);
  }
}

}  // namespace

HostResult<AlcoholTrack> readAlcoholDescriptor(std::string_view bytes) {
  const auto damaged = [](const std::string& what) {
    return HostError{.reason = "its Alcohol 120% descriptor is damaged (" + what + ")"};
  };
  const std::optional<alcohol::Header> header = at<alcohol::Header>(bytes, 0);
  if (!header || std::memcmp(header->signature, alcohol::kSignature, sizeof header->signature) != 0)
    return HostError{.reason = "it is not an Alcohol 120% descriptor"};
  // Only the first session, at sessionsOffset, is read; a session count of zero means there is
  // none.
  if (readLe16(header->sessionCount) == 0) return damaged("no session");
  const std::optional<alcohol::Session> session =
      at<alcohol::Session>(bytes, readLe32(header->sessionsOffset));
  if (!session) return damaged("its session lies past its end");

  std::optional<alcohol::Track> found;
  bool anyTrack = false;
  const uint64_t tracks = readLe32(session->tracksOffset);
  for (uint32_t i = 0; i < session->blockCount; ++i) {
    const std::optional<alcohol::Track> track =
        at<alcohol::Track>(bytes, tracks + uint64_t{i} * sizeof(alcohol::Track));
    if (!track) return damaged("its tracks lie past its end");
    // Blocks whose point is not a track number are passed over, but each one must still lie within
    // the bytes.
    if (track->point < cd::kFirstTrack || track->point > cd::kLastTrack) continue;
    anyTrack = true;
    if (track->mode == alcohol::kModeAudio || track->mode == 0) continue;
    // The lowest point wins whatever order the blocks come in; anyTrack tells a session with only
    // audio tracks from one with no tracks at all.
    if (!found || track->point < found->point) found = track;
  }
  if (!found) return anyTrack ? HostError{.reason = "it holds no data track"} : damaged("no track");

  AlcoholTrack result;
  const uint32_t size = readLe16(found->sectorSize);
  const std::optional<uint32_t> offset = dataOffset(found->mode, size);
  if (!offset) {
    return damaged("track " + std::to_string(found->point) + " has sectors of " +
                   std::to_string(size) + " bytes in mode " + std::to_string(found->mode));
  }
  const uint64_t start = readLe64(found->startOffset);
  if (start > kMaxImageOffset) return damaged("its data track starts past any disc's end");
  result.layout = {start, size, *offset};
  // With a file count of zero the name stays empty, which the caller reads as the descriptor's own
  // name with .mdf. Otherwise the footer's name must be read, as UTF-16 when wideName is 1.
  if (readLe32(found->fileCount) > 0) {
    const std::optional<alcohol::Footer> footer =
        at<alcohol::Footer>(bytes, readLe32(found->footerOffset));
    const std::optional<std::string> name =
        footer ? nameAt(bytes, readLe32(footer->nameOffset), readLe32(footer->wideName) == 1)
               : std::nullopt;
    if (!name) return damaged("the name of its data file");
    result.file = *name;
  }
  return result;
}

}  // namespace win32
