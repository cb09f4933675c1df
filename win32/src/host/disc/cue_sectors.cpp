// A cue sheet's first track, in the .bin (or other file) it names beside the sheet.
#include "cue_sheet.h"
#include "host/host_files.h"
#include "sector_source.h"

namespace win32 {

std::unique_ptr<SectorSource> OpenCueSectors(const std::string& cuePath, std::string& why) {
  std::string text;
  switch (ReadWholeFile(cuePath, text, kMaxCueSheetBytes)) {
    case ReadStatus::kOk:
      break;
    case ReadStatus::kTooLarge:
      why = "it is too large for a cue sheet";
      return nullptr;
    default:
      why = "its cue sheet cannot be read";
      return nullptr;
  }
  const std::optional<CueTrack> track = ReadCueSheet(text, why);
  if (!track) return nullptr;
  const size_t slash = cuePath.rfind('/');
  const std::string file = track->file.front() == '/' || slash == std::string::npos
                               ? track->file
                               : cuePath.substr(0, slash + 1) + track->file;
  std::string cannot;
  auto sectors = OpenFileSectors(file, {track->start, track->stride, track->dataOffset}, cannot);
  if (!sectors) why = "the file its cue sheet names, " + file + ", cannot be read: " + cannot;
  return sectors;
}

}  // namespace win32
