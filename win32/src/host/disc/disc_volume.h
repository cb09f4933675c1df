// The file system of a disc image, as the image reader walks it: folders and files, each file
// a list of byte ranges of the image. ISO 9660 and UDF each give one.
//
// Everything here comes from a file anyone may hand us: every size and address is checked
// against the image and the caps below before it is used, and every walk is bounded.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sector_source.h"

namespace win32 {

// A folder's records are read whole; no CD-ROM or DVD folder comes near this (10 000 names with
// Rock Ridge fields take under 3 MiB).
constexpr uint64_t kMaxFolderBytes = 4 << 20;
// Volume descriptors looked at before giving up on finding the ones we need (real discs have
// a handful).
constexpr int kMaxVolumeDescriptors = 64;
// Rock Ridge continuation areas followed for one name: real names need one at most, and each
// costs a read for every record of a folder.
constexpr int kMaxContinuations = 4;

// A run of a file's bytes: `length` bytes at `offset` of the image's sectors, or zeros.
struct DiscExtent {
  uint64_t offset = 0;
  uint64_t length = 0;
  bool zeros = false;  // allocated but never written (UDF)
};

struct DiscEntry {
  std::string name;  // as Windows shows it: ANSI text, without the ";1" version
  bool folder = false;
  uint64_t size = 0;
  std::vector<DiscExtent> extents;  // in file order
  uint64_t where = 0;               // where its record lies, telling folders apart
};

// Fills `out` with the bytes of `file` from `offset` on, through its extents; false when the
// extents end first or the image cannot be read there.
bool readExtents(const SectorSource& sectors, const DiscEntry& file, uint64_t offset,
                 std::span<uint8_t> out);

class DiscVolume {
 public:
  virtual ~DiscVolume() = default;

  virtual const DiscEntry& root() const = 0;

  // The entry of `folder` called `name`, an exact match before one that ignores case. Nothing
  // when there is none, or when the folder cannot be read (damaged, or larger than the caps).
  virtual std::optional<DiscEntry> child(const DiscEntry& folder, std::string_view name) const = 0;

  // Every entry of `folder` that `child` would find, in the order of the folder's records.
  // Nothing when the folder cannot be read, as for `child`.
  virtual std::optional<std::vector<DiscEntry>> children(const DiscEntry& folder) const = 0;

  // What the volume is, for people: "UDF", "ISO 9660 with Joliet names".
  virtual std::string_view fileSystem() const = 0;
};

// The volume in `sectors`, or nothing when they hold none of the kind (or a damaged one).
std::unique_ptr<DiscVolume> openIso9660Volume(const SectorSource& sectors);
std::unique_ptr<DiscVolume> openUdfVolume(const SectorSource& sectors);

}  // namespace win32
