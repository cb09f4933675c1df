// Cue sheets: the text beside a .bin CD image that says which file holds each track and how its
// sectors are laid out. Only the first track matters here: a CD-ROM's file system starts there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/host_result.h"

namespace win32 {

// The largest cue sheet read: one track takes a few lines, a CD holds at most 99.
constexpr size_t kMaxCueSheetBytes = 64 << 10;

struct CueTrack {
  std::string file;         // as the sheet names it
  uint32_t stride = 0;      // bytes of each sector in the file: 2352 raw, 2336 or 2048
  uint32_t dataOffset = 0;  // where its 2048 bytes of data start in it
  uint64_t start = 0;       // the track's first sector (its index 1) in the file, in sectors
};

// The first track of the sheet `text`, when it holds data; kDamaged when the sheet is damaged
// or the track holds sound.
HostResult<CueTrack> readCueSheet(std::string_view text);

}  // namespace win32
