#include "disc_image.h"

#include <algorithm>
#include <set>

#include "image_files.h"

namespace win32 {
namespace {

// The sectors of the image at `path`: through the descriptor it is, or that shares its name
// (a CloneCD .img named for its .ccd), else as raw or 2048-byte sectors, whichever it holds.
HostResult<std::unique_ptr<SectorSource>> openSectors(const std::string& path) {
  if (hasExtension(path, ".cue")) return openCueSectors(path);
  if (hasExtension(path, ".ccd")) return openCloneCdSectors(path);
  if (hasExtension(path, ".mds")) return openAlcoholSectors(path);
  if (hasExtension(path, ".nrg")) return openNeroSectors(path);
  if (hasExtension(path, ".img")) {
    if (const std::optional<std::string> ccd = companionFile(path, ".ccd"))
      return openCloneCdSectors(*ccd);
  }
  return openImageSectors(path);
}

}  // namespace

HostResult<std::unique_ptr<DiscImage>> DiscImage::open(const std::string& path) {
  HostResult<std::unique_ptr<SectorSource>> sectors = openSectors(path);
  if (!sectors) return sectors.error();
  // A bridge disc holds both file systems; Windows reads its UDF one.
  std::unique_ptr<DiscVolume> volume = openUdfVolume(**sectors);
  if (!volume) volume = openIso9660Volume(**sectors);
  if (!volume) return HostError{.reason = "it holds no ISO 9660 or UDF file system"};
  return std::unique_ptr<DiscImage>(new DiscImage(std::move(*sectors), std::move(volume)));
}

DiscImage::Lookup DiscImage::find(const std::vector<std::string>& path) const {
  Lookup lookup{Outcome::kFound, volume_->root()};
  // A folder met again on the way is one a damaged image puts inside itself.
  std::set<uint64_t> folders{lookup.entry.where};
  for (size_t i = 0; i < path.size(); ++i) {
    const Outcome missing = i + 1 == path.size() ? Outcome::kNoFile : Outcome::kNoFolder;
    if (!lookup.entry.folder) return {Outcome::kNoFolder, {}};
    std::optional<DiscEntry> child = volume_->child(lookup.entry, path[i]);
    if (!child || (child->folder && !folders.insert(child->where).second)) return {missing, {}};
    lookup.entry = std::move(*child);
  }
  return lookup;
}

std::optional<size_t> DiscImage::read(const DiscEntry& file, uint64_t offset,
                                      std::span<uint8_t> out) const {
  if (offset >= file.size) return 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(out.size(), file.size - offset));
  if (!readExtents(*sectors_, file, offset, out.first(n))) return std::nullopt;
  return n;
}

}  // namespace win32
