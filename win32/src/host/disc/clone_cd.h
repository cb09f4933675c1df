// CloneCD control files (.ccd): INI-like text beside the .img of raw 2352-byte sectors (and the
// .sub of their subchannel data, not read). [Entry N] sections are the disc's table of
// contents, whose Point, Control and PLBA keys say where each track starts and whether it
// holds data; [TRACK N] sections give a track's MODE.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/host_result.h"

namespace win32 {

// The largest control file read: a CD's 99 tracks take some 30 KB, CD-Text a few more.
constexpr size_t kMaxCloneCdSheetBytes = 256 << 10;

struct CloneCdTrack {
  uint64_t start = 0;       // its first sector, counted from the .img's start
  uint32_t dataOffset = 0;  // where each sector's data starts, from its MODE; 0 when not given
};

// The first data track the control file `text` lists; kDamaged when it is damaged or lists no
// data track.
HostResult<CloneCdTrack> readCloneCdSheet(std::string_view text);

}  // namespace win32
