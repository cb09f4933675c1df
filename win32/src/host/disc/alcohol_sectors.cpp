// An Alcohol 120% image's first data track, in the .mdf its descriptor names.
#include "alcohol_mds.h"
#include "image_files.h"

namespace win32 {

HostResult<std::unique_ptr<SectorSource>> openAlcoholSectors(const std::string& mdsPath) {
  const HostResult<std::string> bytes =
      readDescriptor(mdsPath, kMaxAlcoholDescriptorBytes, "Alcohol 120% descriptor");
  if (!bytes) return bytes.error();
  const HostResult<AlcoholTrack> track = readAlcoholDescriptor(*bytes);
  if (!track) return track.error();
  // "*.mdf" (or no name at all) is the descriptor's own name with another extension.
  const bool sameName = track->file.empty() || track->file.starts_with("*.");
  const std::string extension = track->file.empty() ? ".mdf" : track->file.substr(1);
  const std::optional<std::string> data =
      sameName ? companionFile(mdsPath, extension) : besideFile(mdsPath, track->file);
  if (!data) {
    return HostError{HostError::Kind::kMissing,
                     "the " + extension + " file beside its Alcohol 120% descriptor is missing"};
  }
  auto sectors = openFileSectors(*data, track->layout);
  if (!sectors) {
    return HostError{sectors.error().kind, "the file its Alcohol 120% descriptor names, " + *data +
                                               ", cannot be read: " + sectors.error().reason};
  }
  return sectors;
}

}  // namespace win32
