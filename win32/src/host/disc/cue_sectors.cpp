// A cue sheet's first track, in the .bin (or other file) it names beside the sheet.
#include "cue_sheet.h"
#include "image_files.h"
#include "sector_source.h"

namespace win32 {

HostResult<std::unique_ptr<SectorSource>> openCueSectors(const std::string& cuePath) {
  const HostResult<std::string> text = readDescriptor(cuePath, kMaxCueSheetBytes, "cue sheet");
  if (!text) return text.error();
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
