// UDF, as DVDs and bridge CD-ROMs hold it: an anchor at sector 256 (or at the image's last
// sector) points to the volume descriptors; a partition descriptor and a logical volume
// descriptor place the file set descriptor, which names the root folder's file entry. A file
// entry lists where its bytes are (or holds them itself); a folder's bytes are file identifier
// descriptors, each naming a child's file entry. One partition, mapped directly, as every
// read-only disc has it.
//
// The layouts are libcdio's (<cdio/ecma_167.h>), checked below where we rely on them; the walk
// is ours, because libcdio's own one trusts the lengths it finds (a descriptor's sizes move its
// reads outside their buffers).
#include <cdio/bytesex.h>
#include <cdio/ecma_167.h>

#include <algorithm>
#include <cstring>

#include "base/little_endian.h"
#include "disc_names.h"
#include "disc_volume.h"

namespace win32 {
namespace {

constexpr uint32_t kAnchorSector = 256;
// libcdio's logical volume descriptor has one 16-byte field too many before the partition
// maps; ECMA-167 (3/10.6) places their count and the maps themselves here.
constexpr size_t kPartitionMapCount = 268;
constexpr size_t kPartitionMaps = 440;

static_assert(offsetof(partition_desc_t, start_loc) == 188);
static_assert(offsetof(logical_vol_desc_t, logical_blocksize) == 212);
static_assert(offsetof(logical_vol_desc_t, lvd_use) == 248);
static_assert(offsetof(udf_fsd_t, root_icb) == 400);
static_assert(offsetof(udf_file_entry_t, u) == 176);
static_assert(offsetof(extended_file_entry, u) == 216);
static_assert(sizeof(udf_fileid_desc_t) == 38);
constexpr size_t kFidHeader = sizeof(udf_fileid_desc_t);
constexpr uint32_t kExtentLength = 0x3FFFFFFF;  // of an allocation descriptor's length field
constexpr int kExtentTypeShift = 30;

// A descriptor tag with identifier `id` and the checksum of its other 15 bytes.
bool HasTag(const uint8_t* descriptor, uint16_t id) {
  uint8_t sum = 0;
  for (int i = 0; i < 16; ++i)
    if (i != 4) sum = static_cast<uint8_t>(sum + descriptor[i]);
  return sum == descriptor[4] && base::readLe16(descriptor) == id;
}

template <class Layout>
Layout As(const uint8_t* bytes) {
  static_assert(sizeof(Layout) <= kSectorSize);
  Layout layout;
  std::memcpy(&layout, bytes, sizeof layout);
  return layout;
}

class UdfVolume : public DiscVolume {
 public:
  UdfVolume(const SectorSource& sectors, uint64_t partitionStart, uint64_t partitionLength)
      : sectors_(sectors), start_(partitionStart), length_(partitionLength) {}

  // The root folder, through the file set descriptor at block `fileSet` of the partition.
  bool FindRoot(uint32_t fileSet) {
    uint8_t block[kSectorSize];
    if (!ReadBlock(fileSet, block) || !HasTag(block, TAGID_FSD)) return false;
    const udf_long_ad_t rootIcb = As<udf_fsd_t>(block).root_icb;
    std::optional<DiscEntry> root = EntryAt(rootIcb);
    if (!root || !root->folder) return false;
    root_ = std::move(*root);
    return true;
  }

  const DiscEntry& Root() const override { return root_; }

  std::optional<DiscEntry> Child(const DiscEntry& folder, std::string_view name) const override {
    if (!folder.folder || folder.size > kMaxFolderBytes) return std::nullopt;
    std::vector<uint8_t> bytes(folder.size);
    if (!ReadExtents(sectors_, folder, 0, bytes)) return std::nullopt;
    std::optional<udf_long_ad_t> found;
    std::string foundName;
    bool exact = false;
    for (size_t at = 0; at < bytes.size() && !exact;) {
      if (bytes.size() - at < kFidHeader || !HasTag(&bytes[at], TAGID_FID)) return std::nullopt;
      const auto fid = As<udf_fileid_desc_t>(&bytes[at]);
      const size_t nameAt = at + kFidHeader + uint16_from_le(fid.u.i_imp_use);
      const size_t end = nameAt + fid.i_file_id;
      if (end > bytes.size()) return std::nullopt;
      at = (end + 3) / 4 * 4;  // descriptors start on 4-byte boundaries
      if (fid.file_characteristics & (UDF_FILE_DELETED | UDF_FILE_PARENT)) continue;
      const std::optional<std::string> onDisc =
          OstaNameToAnsi(std::span<const uint8_t>(bytes.data() + nameAt, fid.i_file_id));
      if (!onDisc) continue;
      const NameMatch match = MatchName(*onDisc, name);
      if (match == NameMatch::kNone || (match == NameMatch::kIgnoringCase && found)) continue;
      found = fid.icb;
      exact = match == NameMatch::kExact;
      foundName = *onDisc;
    }
    if (!found) return std::nullopt;
    std::optional<DiscEntry> entry = EntryAt(*found);
    if (entry) entry->name = foundName;
    return entry;
  }

 private:
  bool ReadBlock(uint32_t block, uint8_t (&out)[kSectorSize]) const {
    return block < length_ && sectors_.Read((start_ + block) * kSectorSize, out);
  }

  // The file or folder whose file entry `icb` points to; nothing when the entry is damaged,
  // is neither, or keeps its extents in a form read-only discs do not use.
  std::optional<DiscEntry> EntryAt(const udf_long_ad_t& icb) const {
    const uint32_t block = uint32_from_le(icb.loc.lba);
    uint8_t bytes[kSectorSize];
    if (uint16_from_le(icb.loc.partitionReferenceNum) != 0 || !ReadBlock(block, bytes))
      return std::nullopt;
    udf_icbtag_t icbTag;
    uint64_t size = 0;
    size_t header = 0;
    uint32_t attributes = 0, descriptors = 0;
    if (HasTag(bytes, TAGID_FILE_ENTRY)) {
      const auto entry = As<udf_file_entry_t>(bytes);
      icbTag = entry.icb_tag;
      size = uint64_from_le(entry.info_len);
      header = offsetof(udf_file_entry_t, u);
      attributes = uint32_from_le(entry.i_extended_attr);
      descriptors = uint32_from_le(entry.i_alloc_descs);
    } else if (HasTag(bytes, TAGID_EFE)) {
      const auto entry = As<extended_file_entry>(bytes);
      icbTag = entry.icb_tag;
      size = uint64_from_le(entry.info_len);
      header = offsetof(extended_file_entry, u);
      attributes = uint32_from_le(entry.length_extended_attr);
      descriptors = uint32_from_le(entry.length_alloc_descs);
    } else {
      return std::nullopt;
    }
    if (attributes > kSectorSize - header || descriptors > kSectorSize - header - attributes)
      return std::nullopt;
    DiscEntry result;
    result.where = (start_ + block) * kSectorSize;
    result.size = size;
    if (icbTag.file_type == ICBTAG_FILE_TYPE_DIRECTORY) {
      result.folder = true;
    } else if (icbTag.file_type != ICBTAG_FILE_TYPE_REGULAR) {
      return std::nullopt;
    }
    const std::span<const uint8_t> allocation(bytes + header + attributes, descriptors);
    switch (uint16_from_le(icbTag.flags) & 7) {
      case ICBTAG_FLAG_AD_IN_ICB:  // the bytes are the file
        result.extents.push_back({result.where + header + attributes, descriptors});
        return result;
      case ICBTAG_FLAG_AD_SHORT:
        for (size_t at = 0; at + sizeof(udf_short_ad_t) <= allocation.size();
             at += sizeof(udf_short_ad_t)) {
          const auto ad = As<udf_short_ad_t>(&allocation[at]);
          if (!AddExtent(result, uint32_from_le(ad.len), uint32_from_le(ad.pos))) break;
        }
        return result;
      case ICBTAG_FLAG_AD_LONG:
        for (size_t at = 0; at + sizeof(udf_long_ad_t) <= allocation.size();
             at += sizeof(udf_long_ad_t)) {
          const auto ad = As<udf_long_ad_t>(&allocation[at]);
          if (uint16_from_le(ad.loc.partitionReferenceNum) != 0 ||
              !AddExtent(result, uint32_from_le(ad.len), uint32_from_le(ad.loc.lba)))
            break;
        }
        return result;
      default:
        return std::nullopt;
    }
  }

  // Adds the extent an allocation descriptor gives; false at the end of the list: a zero
  // length, an extent outside the partition, or a continuation of the list elsewhere, which
  // read-only discs do not need and we do not follow (the bytes past it cannot be read).
  bool AddExtent(DiscEntry& entry, uint32_t lengthField, uint32_t block) const {
    const uint32_t length = lengthField & kExtentLength;
    const uint32_t type = lengthField >> kExtentTypeShift;
    if (length == 0 || type == EXT_NEXT_EXTENT_ALLOCDECS >> kExtentTypeShift) return false;
    if (type != EXT_RECORDED_ALLOCATED >> kExtentTypeShift) {
      entry.extents.push_back({0, length, true});
      return true;
    }
    if (block >= length_) return false;  // outside the partition: damaged
    entry.extents.push_back({(start_ + block) * kSectorSize, length, false});
    return true;
  }

  const SectorSource& sectors_;
  uint64_t start_;   // the partition's first sector
  uint64_t length_;  // its sectors
  DiscEntry root_;
};

}  // namespace

std::unique_ptr<DiscVolume> OpenUdfVolume(const SectorSource& sectors) {
  uint8_t block[kSectorSize];
  std::optional<anchor_vol_desc_ptr_t> anchor;
  for (uint64_t sector : {uint64_t{kAnchorSector}, sectors.SectorCount() - 1}) {
    if (sectors.Read(sector * kSectorSize, block) && HasTag(block, TAGID_ANCHOR)) {
      anchor = As<anchor_vol_desc_ptr_t>(block);
      break;
    }
  }
  if (!anchor) return nullptr;

  // The main volume descriptor sequence: the partition and the logical volume.
  const uint64_t first = uint32_from_le(anchor->main_vol_desc_seq_ext.loc);
  const uint64_t count = uint32_from_le(anchor->main_vol_desc_seq_ext.len) / kSectorSize;
  std::optional<partition_desc_t> partition;
  std::optional<uint16_t> partitionNumber;  // the one the logical volume maps
  uint32_t fileSet = 0;
  for (uint64_t i = 0; i < std::min<uint64_t>(count, kMaxVolumeDescriptors); ++i) {
    if (!sectors.Read((first + i) * kSectorSize, block) || HasTag(block, TAGID_TERM)) break;
    if (HasTag(block, TAGID_PARTITION) && !partition) {
      partition = As<partition_desc_t>(block);
    } else if (HasTag(block, TAGID_LOGVOL) && !partitionNumber) {
      const auto volume = As<logical_vol_desc_t>(block);
      const uint8_t* map = block + kPartitionMaps;  // the first one
      if (uint32_from_le(volume.logical_blocksize) != kSectorSize ||
          base::readLe32(block + kPartitionMapCount) < 1 || map[0] != GP_PARTIITON_MAP_TYPE_1 ||
          map[1] != sizeof(generic_partition_map1) ||
          uint16_from_le(volume.lvd_use.fsd_loc.loc.partitionReferenceNum) != 0)
        return nullptr;
      partitionNumber = base::readLe16(map + offsetof(generic_partition_map1, i_partition));
      fileSet = uint32_from_le(volume.lvd_use.fsd_loc.loc.lba);
    }
  }
  if (!partition || !partitionNumber || uint16_from_le(partition->number) != *partitionNumber)
    return nullptr;

  auto volume = std::make_unique<UdfVolume>(sectors, uint32_from_le(partition->start_loc),
                                            uint32_from_le(partition->part_len));
  if (!volume->FindRoot(fileSet)) return nullptr;
  return volume;
}

}  // namespace win32
