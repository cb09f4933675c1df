// UDF, as DVDs and bridge CD-ROMs hold it: an anchor at sector 256 (or at the image's last
// sector) points to the volume descriptors; a partition descriptor and a logical volume
// descriptor place the file set descriptor, which names the root folder's file entry. A file
// entry lists where its bytes are (or holds them itself); a folder's bytes are file identifier
// descriptors, each naming a child's file entry. One partition, mapped directly, as every
// read-only disc has it.
//
// The walk trusts no length it finds: a descriptor's sizes could move its reads outside their
// buffers.
#include <algorithm>

#include "base/little_endian.h"
#include "disc_layouts.h"
#include "disc_names.h"
#include "disc_volume.h"

namespace win32 {
namespace {

using udf::FileIdentifier;
using udf::LongAllocation;
using udf::ShortAllocation;

// A descriptor tag with identifier `id` and the checksum of its other 15 bytes.
bool hasTag(const uint8_t* descriptor, uint16_t id) {
  const auto tag = layoutAt<udf::Tag>(descriptor);
  uint8_t sum = 0;
  for (size_t i = 0; i < sizeof tag; ++i)
    if (i != offsetof(udf::Tag, checksum)) sum = static_cast<uint8_t>(sum + descriptor[i]);
  return sum == tag.checksum && base::readLe16(tag.identifier) == id;
}

class UdfVolume : public DiscVolume {
 public:
  UdfVolume(const SectorSource& sectors, uint64_t partitionStart, uint64_t partitionLength)
      : sectors_(sectors), start_(partitionStart), length_(partitionLength) {}

  // The root folder, through the file set descriptor at block `fileSet` of the partition.
  bool findRoot(uint32_t fileSet) {
    uint8_t block[kSectorSize];
    if (!readBlock(fileSet, block) || !hasTag(block, udf::kFileSetTag)) return false;
    std::optional<DiscEntry> root = entryAt(layoutAt<udf::FileSetDescriptor>(block).rootIcb);
    if (!root || !root->folder) return false;
    root_ = std::move(*root);
    return true;
  }

  const DiscEntry& root() const override { return root_; }

  std::optional<DiscEntry> child(const DiscEntry& folder, std::string_view name) const override {
    std::optional<LongAllocation> found;
    std::string foundName;
    const bool whole = forEachEntry(folder, [&](std::string onDisc, const LongAllocation& icb) {
      const NameMatch match = matchName(onDisc, name);
      if (match == NameMatch::kNone || (match == NameMatch::kIgnoringCase && found)) return true;
      found = icb;
      foundName = std::move(onDisc);
      return match != NameMatch::kExact;
    });
    if (!whole || !found) return std::nullopt;
    std::optional<DiscEntry> entry = entryAt(*found);
    if (entry) entry->name = std::move(foundName);
    return entry;
  }

  std::optional<std::vector<DiscEntry>> children(const DiscEntry& folder) const override {
    std::vector<DiscEntry> entries;
    const bool whole = forEachEntry(folder, [&](std::string onDisc, const LongAllocation& icb) {
      // An entry that cannot be read is one `child` does not find either.
      if (std::optional<DiscEntry> entry = entryAt(icb)) {
        entries.push_back(std::move(*entry));
        entries.back().name = std::move(onDisc);
      }
      return true;
    });
    if (!whole) return std::nullopt;
    return entries;
  }

  std::string_view fileSystem() const override { return "UDF"; }

 private:
  // Calls `visit` with the name and the file entry's address of each file identifier of
  // `folder` (not the parent's, nor a deleted one) while it returns true. False when the folder
  // cannot be read or an identifier is damaged.
  template <class Visit>
  bool forEachEntry(const DiscEntry& folder, Visit visit) const {
    if (!folder.folder || folder.size > kMaxFolderBytes) return false;
    std::vector<uint8_t> bytes(folder.size);
    if (!readExtents(sectors_, folder, 0, bytes)) return false;
    for (size_t at = 0; at < bytes.size();) {
      if (bytes.size() - at < sizeof(FileIdentifier) ||
          !hasTag(&bytes[at], udf::kFileIdentifierTag))
        return false;
      const auto fid = layoutAt<FileIdentifier>(&bytes[at]);
      const size_t nameAt =
          at + sizeof(FileIdentifier) + base::readLe16(fid.implementationUseLength);
      const size_t end = nameAt + fid.identifierLength;
      if (end > bytes.size()) return false;
      at = (end + 3) / 4 * 4;  // descriptors start on 4-byte boundaries
      if (fid.characteristics & (udf::kDeletedFile | udf::kParentFolder)) continue;
      std::optional<std::string> onDisc =
          ostaNameToAnsi(std::span<const uint8_t>(bytes.data() + nameAt, fid.identifierLength));
      if (onDisc && !visit(std::move(*onDisc), fid.icb)) return true;
    }
    return true;
  }

  bool readBlock(uint32_t block, uint8_t (&out)[kSectorSize]) const {
    return block < length_ && sectors_.read((start_ + block) * kSectorSize, out);
  }

  // The file or folder whose file entry `icb` points to; nothing when the entry is damaged,
  // is neither, or keeps its extents in a form read-only discs do not use.
  std::optional<DiscEntry> entryAt(const LongAllocation& icb) const {
    const uint32_t block = base::readLe32(icb.location.block);
    uint8_t bytes[kSectorSize];
    if (base::readLe16(icb.location.partition) != 0 || !readBlock(block, bytes))
      return std::nullopt;
    udf::IcbTag icbTag;
    uint64_t size = 0;
    size_t header = 0;
    uint32_t attributes = 0, descriptors = 0;
    if (hasTag(bytes, udf::kFileEntryTag)) {
      const auto entry = layoutAt<udf::FileEntry>(bytes);
      icbTag = entry.icbTag;
      size = base::readLe64(entry.informationLength);
      header = sizeof entry;
      attributes = base::readLe32(entry.extendedAttributesLength);
      descriptors = base::readLe32(entry.allocationsLength);
    } else if (hasTag(bytes, udf::kExtendedFileEntryTag)) {
      const auto entry = layoutAt<udf::ExtendedFileEntry>(bytes);
      icbTag = entry.icbTag;
      size = base::readLe64(entry.informationLength);
      header = sizeof entry;
      attributes = base::readLe32(entry.extendedAttributesLength);
      descriptors = base::readLe32(entry.allocationsLength);
    } else {
      return std::nullopt;
    }
    if (attributes > kSectorSize - header || descriptors > kSectorSize - header - attributes)
      return std::nullopt;
    DiscEntry result;
    result.where = (start_ + block) * kSectorSize;
    result.size = size;
    if (icbTag.fileType == udf::kDirectoryType) {
      result.folder = true;
    } else if (icbTag.fileType != udf::kRegularFileType) {
      return std::nullopt;
    }
    const std::span<const uint8_t> allocation(bytes + header + attributes, descriptors);
    switch (base::readLe16(icbTag.flags) & udf::kAllocationMask) {
      case udf::kEmbeddedData:  // the bytes are the file
        result.extents.push_back({result.where + header + attributes, descriptors});
        return result;
      case udf::kShortAllocations:
        for (size_t at = 0; at + sizeof(ShortAllocation) <= allocation.size();
             at += sizeof(ShortAllocation)) {
          const auto ad = layoutAt<ShortAllocation>(&allocation[at]);
          if (!addExtent(result, base::readLe32(ad.length), base::readLe32(ad.block))) break;
        }
        return result;
      case udf::kLongAllocations:
        for (size_t at = 0; at + sizeof(LongAllocation) <= allocation.size();
             at += sizeof(LongAllocation)) {
          const auto ad = layoutAt<LongAllocation>(&allocation[at]);
          if (base::readLe16(ad.location.partition) != 0 ||
              !addExtent(result, base::readLe32(ad.length), base::readLe32(ad.location.block)))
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
  bool addExtent(DiscEntry& entry, uint32_t lengthField, uint32_t block) const {
    const uint32_t length = lengthField & udf::kExtentLengthMask;
    const uint32_t type = lengthField >> udf::kExtentTypeShift;
    if (length == 0 || type == udf::kNextAllocationsExtent) return false;
    if (type != udf::kRecordedExtent) {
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

std::unique_ptr<DiscVolume> openUdfVolume(const SectorSource& sectors) {
  uint8_t block[kSectorSize];
  std::optional<udf::Anchor> anchor;
  for (uint64_t sector : {uint64_t{udf::kAnchorSector}, sectors.sectorCount() - 1}) {
    if (sectors.read(sector * kSectorSize, block) && hasTag(block, udf::kAnchorTag)) {
      anchor = layoutAt<udf::Anchor>(block);
      break;
    }
  }
  if (!anchor) return nullptr;

  // The main volume descriptor sequence: the partition and the logical volume.
  const uint64_t first = base::readLe32(anchor->mainSequence.location);
  const uint64_t count = base::readLe32(anchor->mainSequence.length) / kSectorSize;
  std::optional<udf::PartitionDescriptor> partition;
  std::optional<uint16_t> partitionNumber;  // the one the logical volume maps
  uint32_t fileSet = 0;
  for (uint64_t i = 0; i < std::min<uint64_t>(count, kMaxVolumeDescriptors); ++i) {
    if (!sectors.read((first + i) * kSectorSize, block) || hasTag(block, udf::kTerminatingTag))
      break;
    if (hasTag(block, udf::kPartitionTag) && !partition) {
      partition = layoutAt<udf::PartitionDescriptor>(block);
    } else if (hasTag(block, udf::kLogicalVolumeTag) && !partitionNumber) {
      const auto volume = layoutAt<udf::LogicalVolumeDescriptor>(block);
      const auto map = layoutAt<udf::PartitionMap1>(block + sizeof volume);  // the first one
      if (base::readLe32(volume.blockSize) != kSectorSize || base::readLe32(volume.mapCount) < 1 ||
          map.type != udf::kPartitionMapType1 || map.length != sizeof map ||
          base::readLe16(volume.fileSet.location.partition) != 0)
        return nullptr;
      partitionNumber = base::readLe16(map.partitionNumber);
      fileSet = base::readLe32(volume.fileSet.location.block);
    }
  }
  if (!partition || !partitionNumber || base::readLe16(partition->number) != *partitionNumber)
    return nullptr;

  auto volume = std::make_unique<UdfVolume>(sectors, base::readLe32(partition->start),
                                            base::readLe32(partition->length));
  if (!volume->findRoot(fileSet)) return nullptr;
  return volume;
}

}  // namespace win32
