// A disc image file used as a drive, read in place: ISO 9660 (with Joliet or Rock Ridge names
// when it has them) or UDF, in an image of 2048-byte sectors or of raw CD sectors, bare or
// behind a descriptor (a cue sheet, CloneCD, Alcohol 120% or Nero). Folders and files are found by
// name, case ignored and the ISO 9660 version (";1") left out; a file's bytes are read from the
// image where they lie, so a movie streams from it as from any file.
//
// An image is anyone's file: a damaged one gives "not found" or a failed read, never more.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "disc_volume.h"
#include "host/host_result.h"
#include "sector_source.h"

namespace win32 {

class DiscImage {
 public:
  // The image at `path`, told by its name's extension (in any case) where it is a descriptor
  // (.cue, .ccd or a CloneCD .img, .mds, .nrg), else by what it holds; an error that says why
  // when it is not an image that can be read.
  static HostResult<std::unique_ptr<DiscImage>> open(const std::string& path);

  enum class Outcome {
    kFound,
    kNoFile,    // the folder is there, the name is not
    kNoFolder,  // a folder on the way is missing, is a file or cannot be read
  };
  struct Lookup {
    Outcome outcome = Outcome::kNoFolder;
    DiscEntry entry;  // when found
  };

  // The folder or file at `path`, names from the image's root (none: the root itself).
  Lookup find(const std::vector<std::string>& path) const;

  // Up to out.size() bytes of `file` from `offset` into `out`: the count, short only at the
  // file's end, or nothing when the image cannot be read there.
  std::optional<size_t> read(const DiscEntry& file, uint64_t offset, std::span<uint8_t> out) const;

  // The folders and files in `folder` (an entry `find` gave), in the order the image keeps
  // them; nothing when the folder cannot be read.
  std::optional<std::vector<DiscEntry>> list(const DiscEntry& folder) const {
    return volume_->children(folder);
  }

  // The image's file system, for people: "UDF", "ISO 9660 with Joliet names".
  std::string_view fileSystem() const { return volume_->fileSystem(); }

 private:
  DiscImage(std::unique_ptr<SectorSource> sectors, std::unique_ptr<DiscVolume> volume)
      : sectors_(std::move(sectors)), volume_(std::move(volume)) {}

  std::unique_ptr<SectorSource> sectors_;  // first: the volume reads through it
  std::unique_ptr<DiscVolume> volume_;
};

}  // namespace win32
