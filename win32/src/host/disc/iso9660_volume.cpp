// ISO 9660, as CD-ROMs hold it: volume descriptors from sector 16, the root folder's record in
// the primary one (or in a Joliet supplementary one, whose names are UCS-2), and folders of
// records that never cross a sector. Names are the Joliet ones when the disc has them (as
// Windows reads it), else the Rock Ridge ones, else the plain identifiers.
//
// The layouts are libcdio's (<cdio/iso9660.h>); the walk is ours, because libcdio's own lookup
// trusts the sizes it finds (a folder record claiming 4 GiB overruns its buffer).
#include <cdio/bytesex.h>
#include <cdio/iso9660.h>

#include <cstring>
#include <vector>

#include "disc_names.h"
#include "disc_volume.h"
#include "rock_ridge.h"

namespace win32 {
namespace {

constexpr size_t kRecordHeader = sizeof(iso9660_dir_t);  // up to the name
constexpr size_t kNameLength = offsetof(iso9660_dir_t, filename);

enum class Names { kPlain, kJoliet, kRockRidge };

bool IsJoliet(const iso9660_svd_t& svd) {
  const char* escape = svd.escape_sequences;
  return escape[0] == '%' && escape[1] == '/' &&
         (escape[2] == '@' || escape[2] == 'C' || escape[2] == 'E');
}

// The entry a whole record describes (its name aside).
DiscEntry EntryOf(std::span<const uint8_t> record) {
  iso9660_dir_t fields;
  std::memcpy(&fields, record.data(), kRecordHeader);
  DiscEntry entry;
  entry.folder = (fields.file_flags & ISO_DIRECTORY) != 0;
  entry.size = from_733(fields.size);
  // Extended attributes, when there are any, come before the data.
  entry.where = (uint64_t{from_733(fields.extent)} + fields.xa_length) * kSectorSize;
  entry.extents.push_back({entry.where, entry.size});
  return entry;
}

// A record that holds its header and its name.
bool IsWhole(std::span<const uint8_t> record) {
  return record.size() > kRecordHeader && record[0] == record.size() &&
         kRecordHeader + record[kNameLength] <= record.size();
}

// Calls `visit` with each whole record of `folder` while it returns true. False when the
// folder cannot be read or a record is damaged.
template <class Visit>
bool ForEachRecord(const SectorSource& sectors, const DiscEntry& folder, Visit visit) {
  if (!folder.folder || folder.size > kMaxFolderBytes) return false;
  std::vector<uint8_t> bytes((folder.size + kSectorSize - 1) / kSectorSize * kSectorSize);
  if (!sectors.Read(folder.where, bytes)) return false;
  for (size_t at = 0; at < bytes.size();) {
    const uint8_t length = bytes[at];
    if (length == 0) {  // the rest of the sector is padding
      at = (at / kSectorSize + 1) * kSectorSize;
      continue;
    }
    if (at % kSectorSize + length > kSectorSize) return false;
    const std::span<const uint8_t> record(&bytes[at], length);
    if (!IsWhole(record)) return false;
    if (!visit(record)) return true;
    at += length;
  }
  return true;
}

class Iso9660Volume : public DiscVolume {
 public:
  Iso9660Volume(const SectorSource& sectors, DiscEntry root, Names names, uint8_t rockSkip)
      : sectors_(sectors), root_(std::move(root)), names_(names), rockSkip_(rockSkip) {}

  const DiscEntry& Root() const override { return root_; }

  std::optional<DiscEntry> Child(const DiscEntry& folder, std::string_view name) const override {
    std::optional<DiscEntry> found;
    const bool whole = ForEachRecord(sectors_, folder, [&](std::span<const uint8_t> record) {
      const uint8_t flags = record[offsetof(iso9660_dir_t, file_flags)];
      const std::span<const uint8_t> identifier =
          record.subspan(kRecordHeader, record[kNameLength]);
      // "." and ".." are one byte, 0 and 1; an associated file shares its file's name.
      if ((identifier.size() == 1 && identifier[0] <= 1) || (flags & ISO_ASSOCIATED)) return true;
      const std::string onDisc = NameOf(record, identifier);
      const NameMatch match = MatchName(onDisc, name);
      if (match == NameMatch::kNone || (match == NameMatch::kIgnoringCase && found)) return true;
      found = EntryOf(record);
      found->name = onDisc;
      return match != NameMatch::kExact;
    });
    return whole ? found : std::nullopt;
  }

 private:
  std::string NameOf(std::span<const uint8_t> record, std::span<const uint8_t> identifier) const {
    if (names_ == Names::kJoliet) return WithoutVersion(Ucs2ToAnsi(identifier));
    if (names_ == Names::kRockRidge) {
      if (auto name = RockRidgeName(sectors_, SystemUseArea(record, rockSkip_))) return *name;
    }
    return WithoutVersion(
        std::string_view(reinterpret_cast<const char*>(identifier.data()), identifier.size()));
  }

  const SectorSource& sectors_;
  DiscEntry root_;
  Names names_;
  uint8_t rockSkip_;
};

// The root folder that the root record of a volume descriptor names, a record of exactly 34
// bytes; nothing when it is damaged.
template <class Descriptor>
std::optional<DiscEntry> RootOf(const Descriptor& descriptor) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&descriptor);
  const std::span<const uint8_t> record(bytes + offsetof(Descriptor, root_directory_record),
                                        kRecordHeader + 1);
  if (record[0] != record.size() || record[kNameLength] != 1) return std::nullopt;
  DiscEntry root = EntryOf(record);
  if (!root.folder) return std::nullopt;
  return root;
}

}  // namespace

std::unique_ptr<DiscVolume> OpenIso9660Volume(const SectorSource& sectors) {
  std::optional<iso9660_pvd_t> primary;
  std::optional<iso9660_svd_t> joliet;
  uint8_t sector[kSectorSize];
  for (int i = 0; i < kMaxVolumeDescriptors; ++i) {
    if (!sectors.Read(static_cast<uint64_t>(ISO_PVD_SECTOR + i) * kSectorSize, sector) ||
        std::memcmp(sector + 1, ISO_STANDARD_ID, 5) != 0 || sector[0] == ISO_VD_END)
      break;
    if (sector[0] == ISO_VD_PRIMARY && !primary) {
      primary.emplace();
      std::memcpy(&*primary, sector, sizeof *primary);
    } else if (sector[0] == ISO_VD_SUPPLEMENTARY && !joliet) {
      iso9660_svd_t svd;
      std::memcpy(&svd, sector, sizeof svd);
      if (IsJoliet(svd)) joliet = svd;
    }
  }
  if (!primary || from_723(primary->logical_block_size) != kSectorSize) return nullptr;

  if (joliet && from_723(joliet->logical_block_size) == kSectorSize) {
    if (auto root = RootOf(*joliet))
      return std::make_unique<Iso9660Volume>(sectors, *root, Names::kJoliet, 0);
  }
  std::optional<DiscEntry> root = RootOf(*primary);
  if (!root) return nullptr;
  // Rock Ridge announces itself in the first record of the root folder, its ".".
  std::optional<uint8_t> rockSkip;
  ForEachRecord(sectors, *root, [&](std::span<const uint8_t> first) {
    rockSkip = RockRidgeSkip(first);
    return false;
  });
  return std::make_unique<Iso9660Volume>(
      sectors, *root, rockSkip ? Names::kRockRidge : Names::kPlain, rockSkip.value_or(0));
}

}  // namespace win32
