// A CloneCD image's first data track, in the .img beside its control file.
#include "clone_cd.h"
#include "disc_layouts.h"
#include "image_files.h"
#include "sector_source.h"

namespace win32 {

HostResult<std::unique_ptr<SectorSource>> openCloneCdSectors(const std::string& ccdPath) {
  const HostResult<std::string> text =
      readDescriptor(ccdPath, kMaxCloneCdSheetBytes, "CloneCD control file");
  if (!text) return text.error();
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
