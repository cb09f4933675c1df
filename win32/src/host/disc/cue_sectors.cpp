// A cue sheet's first track, in the .bin (or other file) it names beside the sheet.
#include "cue_sheet.h"
#include "host/host_files.h"
#include "image_files.h"
#include "sector_source.h"

namespace win32 {

HostResult<std::unique_ptr<SectorSource>> openCueSectors(const std::string& cuePath) {
  const HostResult<std::string> text = readWholeFile(cuePath, kMaxCueSheetBytes);
  if (!text) {
    const HostError::Kind kind = text.error().kind;
    return HostError{kind, kind == HostError::Kind::kTooLarge ? "it is too large for a cue sheet"
                                                              : "its cue sheet cannot be read"};
  }
  const HostResult<CueTrack> track = readCueSheet(*text);
  if (!track) return track.error();
  const std::string file = besideFile(cuePath, track->file);
  auto sectors =
      openFileSectors(file, {track->start * track->stride, track->stride, track->dataOffset});
  if (!sectors) {
    return HostError{sectors.error().kind, "the file its cue sheet names, " + file +
                                               ", cannot be read: " + sectors.error().reason};
  }
  return sectors;
}

}  // namespace win32
