// A CloneCD image's first data track, in the .img beside its control file.
#include "clone_cd.h"
#include "disc_layouts.h"
#include "host/host_files.h"
#include "image_files.h"
#include "sector_source.h"

namespace win32 {

HostResult<std::unique_ptr<SectorSource>> openCloneCdSectors(const std::string& ccdPath) {
  const HostResult<std::string> text = readWholeFile(ccdPath, kMaxCloneCdSheetBytes);
  if (!text) {
    const HostError::Kind kind = text.error().kind;
    return HostError{kind, kind == HostError::Kind::kTooLarge
                               ? "it is too large for a CloneCD control file"
                               : "its CloneCD control file cannot be read"};
  }
  const HostResult<CloneCdTrack> track = readCloneCdSheet(*text);
  if (!track) return track.error();
  const std::optional<std::string> img = companionFile(ccdPath, ".img");
  if (!img) {
    return HostError{HostError::Kind::kMissing,
                     "the .img file beside its CloneCD control file is missing"};
  }
  // The sectors are raw; their headers give the mode when the control file does not.
  const auto cannotRead = [&](const HostError& error) {
    return HostError{error.kind, "its .img file, " + *img + ", cannot be read: " + error.reason};
  };
  HostResult<std::unique_ptr<SectorSource>> bytes = openFileSectors(*img, {});
  if (!bytes) return cannotRead(bytes.error());
  SectorLayout layout{track->start * cd::kRawSectorSize, cd::kRawSectorSize, track->dataOffset};
  if (layout.dataOffset == 0) {
    const std::optional<SectorLayout> found =
        findRawLayout(**bytes, layout.firstByte, cd::kRawSectorSize);
    if (!found) return HostError{.reason = "its data track holds no raw sectors of data"};
    layout = *found;
  }
  auto sectors = openFileSectors(*img, layout);
  if (!sectors) return cannotRead(sectors.error());
  return sectors;
}

}  // namespace win32
