// ISO 9660, as CD-ROMs hold it: volume descriptors from sector 16, the root folder's record in
// the primary one (or in a Joliet supplementary one, whose names are UCS-2), and folders of
// records that never cross a sector. Names are the Joliet ones when the disc has them (as
// Windows reads it), else the Rock Ridge ones (with the folders Rock Ridge moved out of deep
// paths back in their places), else the plain identifiers.
//
// The walk trusts no size it finds: a folder record may claim 4 GiB.
#include <cstring>
#include <vector>

#include "base/little_endian.h"
#include "disc_layouts.h"
#include "disc_names.h"
#include "disc_volume.h"
#include "rock_ridge.h"

namespace win32 {
namespace {

using iso9660::DirectoryRecord;
using iso9660::VolumeDescriptor;

enum class Names { kPlain, kJoliet, kRockRidge };

bool isJoliet(const VolumeDescriptor& svd) {
  const uint8_t* escape = svd.escapeSequences;
  return escape[0] == '%' && escape[1] == '/' &&
         (escape[2] == '@' || escape[2] == 'C' || escape[2] == 'E');
}

// The entry a record's fields describe (its name aside).
DiscEntry fromFields(const DirectoryRecord& fields) {
  DiscEntry entry;
  entry.folder = (fields.fileFlags & iso9660::kDirectoryFlag) != 0;
  entry.size = base::readLe32(fields.dataLength);
  // Extended attributes, when there are any, come before the data.
  entry.where =
      (uint64_t{base::readLe32(fields.extent)} + fields.extendedAttributeLength) * kSectorSize;
  entry.extents.push_back({entry.where, entry.size});
  return entry;
}

// A record that holds its header and its name.
bool isWhole(std::span<const uint8_t> record) {
  return record.size() > sizeof(DirectoryRecord) && record[0] == record.size() &&
         sizeof(DirectoryRecord) + record[offsetof(DirectoryRecord, identifierLength)] <=
             record.size();
}

// Calls `visit` with each whole record of `folder` while it returns true. False when the
// folder cannot be read or a record is damaged.
template <class Visit>
bool forEachRecord(const SectorSource& sectors, const DiscEntry& folder, Visit visit) {
  if (!folder.folder || folder.size > kMaxFolderBytes) return false;
  std::vector<uint8_t> bytes((folder.size + kSectorSize - 1) / kSectorSize * kSectorSize);
  if (!sectors.read(folder.where, bytes)) return false;
  for (size_t at = 0; at < bytes.size();) {
    const uint8_t length = bytes[at];
    if (length == 0) {  // the rest of the sector is padding
      at = (at / kSectorSize + 1) * kSectorSize;
      continue;
    }
    if (at % kSectorSize + length > kSectorSize) return false;
    const std::span<const uint8_t> record(&bytes[at], length);
    if (!isWhole(record)) return false;
    if (!visit(record)) return true;
    at += length;
  }
  return true;
}

class Iso9660Volume : public DiscVolume {
 public:
  Iso9660Volume(const SectorSource& sectors, DiscEntry root, Names names, uint8_t rockSkip)
      : sectors_(sectors), root_(std::move(root)), names_(names), rockSkip_(rockSkip) {}

  const DiscEntry& root() const override { return root_; }

  std::optional<DiscEntry> child(const DiscEntry& folder, std::string_view name) const override {
    std::optional<DiscEntry> found;
    const bool whole = forEachEntry(folder, [&](DiscEntry entry) {
      const NameMatch match = matchName(entry.name, name);
      if (match == NameMatch::kNone || (match == NameMatch::kIgnoringCase && found)) return true;
      found = std::move(entry);
      return match != NameMatch::kExact;
    });
    return whole ? found : std::nullopt;
  }

  std::optional<std::vector<DiscEntry>> children(const DiscEntry& folder) const override {
    std::vector<DiscEntry> entries;
    const bool whole = forEachEntry(folder, [&](DiscEntry entry) {
      entries.push_back(std::move(entry));
      return true;
    });
    if (!whole) return std::nullopt;
    return entries;
  }

  std::string_view fileSystem() const override {
    switch (names_) {
      case Names::kJoliet:
        return "ISO 9660 with Joliet names";
      case Names::kRockRidge:
        return "ISO 9660 with Rock Ridge names";
      case Names::kPlain:
        break;
    }
    return "ISO 9660";
  }

 private:
  // Calls `visit` with each entry of `folder` while it returns true: not "." and ".." (one
  // byte, 0 and 1), nor an associated file, which shares its file's name, nor what Rock Ridge
  // hides (below). False when the folder cannot be read.
  template <class Visit>
  bool forEachEntry(const DiscEntry& folder, Visit visit) const {
    return forEachRecord(sectors_, folder, [&](std::span<const uint8_t> record) {
      const auto fields = layoutAt<DirectoryRecord>(record.data());
      const std::span<const uint8_t> identifier =
          record.subspan(sizeof(DirectoryRecord), fields.identifierLength);
      if ((identifier.size() == 1 && identifier[0] <= 1) ||
          (fields.fileFlags & iso9660::kAssociatedFlag))
        return true;
      std::optional<DiscEntry> entry = entryOf(record, identifier);
      if (!entry || (folder.where == root_.where && isMovedFolders(*entry))) return true;
      return visit(std::move(*entry));
    });
  }

  // The entry a record names, or nothing for one Rock Ridge hides: a folder moved out of a deep
  // path shows in its old place, through the record left there, and not in its new one.
  std::optional<DiscEntry> entryOf(std::span<const uint8_t> record,
                                   std::span<const uint8_t> identifier) const {
    DiscEntry entry = fromFields(layoutAt<DirectoryRecord>(record.data()));
    if (names_ == Names::kJoliet) {
      entry.name = withoutVersion(ucs2ToAnsi(identifier));
      return entry;
    }
    entry.name = withoutVersion(
        std::string_view(reinterpret_cast<const char*>(identifier.data()), identifier.size()));
    if (names_ != Names::kRockRidge) return entry;
    const RockRidgeFields rock = rockRidgeFields(sectors_, systemUseArea(record, rockSkip_));
    if (rock.moved) return std::nullopt;
    if (rock.name) entry.name = posixNameToAnsi(*rock.name);
    if (rock.movedFolder) {
      // The moved folder is where its "." record, its first, says.
      uint8_t sector[kSectorSize];
      if (!sectors_.read(uint64_t{*rock.movedFolder} * kSectorSize, sector) ||
          sector[0] < sizeof(DirectoryRecord))
        return std::nullopt;
      DiscEntry moved = fromFields(layoutAt<DirectoryRecord>(sector));
      if (!moved.folder) return std::nullopt;
      moved.name = std::move(entry.name);
      return moved;
    }
    return entry;
  }

  // The root's folder that holds the folders moved out of deep paths ("rr_moved", as the tools
  // that move them call it), once they are hidden there and so it holds nothing else. (Not the
  // root itself, which a damaged image may name so.)
  bool isMovedFolders(const DiscEntry& entry) const {
    if (names_ != Names::kRockRidge || !entry.folder || entry.name != "rr_moved" ||
        entry.where == root_.where)
      return false;
    bool empty = true;
    const bool whole = forEachEntry(entry, [&](const DiscEntry&) {
      empty = false;
      return false;
    });
    return whole && empty;
  }

  const SectorSource& sectors_;
  DiscEntry root_;
  Names names_;
  uint8_t rockSkip_;
};

// The root folder that the root record of a volume descriptor names; nothing when it is
// damaged.
std::optional<DiscEntry> rootOf(const VolumeDescriptor& descriptor) {
  const std::span<const uint8_t> record(descriptor.rootDirectoryRecord);
  if (record[0] != record.size() || record[offsetof(DirectoryRecord, identifierLength)] != 1)
    return std::nullopt;
  DiscEntry root = fromFields(layoutAt<DirectoryRecord>(record.data()));
  if (!root.folder) return std::nullopt;
  return root;
}

}  // namespace

std::unique_ptr<DiscVolume> openIso9660Volume(const SectorSource& sectors) {
  std::optional<VolumeDescriptor> primary;
  std::optional<VolumeDescriptor> joliet;
  uint8_t sector[kSectorSize];
  for (int i = 0; i < kMaxVolumeDescriptors; ++i) {
    if (!sectors.read(uint64_t{iso9660::kFirstDescriptorSector + i} * kSectorSize, sector)) break;
    const auto descriptor = layoutAt<VolumeDescriptor>(sector);
    const bool standard =
        std::memcmp(descriptor.standardId, iso9660::kStandardId, sizeof descriptor.standardId) == 0;
    if (!standard || descriptor.type == iso9660::kTerminatorDescriptor) break;
    if (descriptor.type == iso9660::kPrimaryDescriptor && !primary) {
      primary = descriptor;
    } else if (descriptor.type == iso9660::kSupplementaryDescriptor && !joliet &&
               isJoliet(descriptor)) {
      joliet = descriptor;
    }
  }
  if (!primary || base::readLe16(primary->logicalBlockSize) != kSectorSize) return nullptr;

  if (joliet && base::readLe16(joliet->logicalBlockSize) == kSectorSize) {
    if (auto root = rootOf(*joliet))
      return std::make_unique<Iso9660Volume>(sectors, *root, Names::kJoliet, 0);
  }
  std::optional<DiscEntry> root = rootOf(*primary);
  if (!root) return nullptr;
  // Rock Ridge announces itself in the first record of the root folder, its ".".
  std::optional<uint8_t> rockSkip;
  forEachRecord(sectors, *root, [&](std::span<const uint8_t> first) {
    rockSkip = rockRidgeSkip(first);
    return false;
  });
  return std::make_unique<Iso9660Volume>(
      sectors, *root, rockSkip ? Names::kRockRidge : Names::kPlain, rockSkip.value_or(0));
}

}  // namespace win32
