// The on-disc structures the disc image reader reads: ISO 9660 (ECMA-119) with the system use
// entries Rock Ridge names need, and UDF (ECMA-167 with the OSTA UDF profile). Only what the
// reader uses is named; the rest of each structure is a run of bytes that keeps the offsets.
//
// Every field is bytes, so a structure has no padding and no alignment; numbers are read from
// them with base/little_endian.h ("both byte orders" fields: from their little-endian half).
// The offsets are checked against the standards' tables below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace win32 {

// The structure `Layout` copied from the start of `bytes`, which hold at least its size.
template <class Layout>
Layout layoutAt(const uint8_t* bytes) {
  Layout layout;
  std::memcpy(&layout, bytes, sizeof layout);
  return layout;
}

namespace iso9660 {

constexpr uint32_t kFirstDescriptorSector = 16;
constexpr char kStandardId[5] = {'C', 'D', '0', '0', '1'};
constexpr uint8_t kPrimaryDescriptor = 1;
constexpr uint8_t kSupplementaryDescriptor = 2;
constexpr uint8_t kTerminatorDescriptor = 255;

// File flags of a directory record.
constexpr uint8_t kDirectoryFlag = 0x02;
constexpr uint8_t kAssociatedFlag = 0x04;

// A directory record up to its file identifier, which follows it (ECMA-119 9.1).
struct DirectoryRecord {
  uint8_t length;
  uint8_t extendedAttributeLength;  // sectors before the data
  uint8_t extent[8];                // first sector, both byte orders
  uint8_t dataLength[8];            // both byte orders
  uint8_t recordingTime[7];
  uint8_t fileFlags;
  uint8_t interleave[2];
  uint8_t volumeSequenceNumber[4];
  uint8_t identifierLength;
};
static_assert(offsetof(DirectoryRecord, extent) == 2);
static_assert(offsetof(DirectoryRecord, dataLength) == 10);
static_assert(offsetof(DirectoryRecord, fileFlags) == 25);
static_assert(offsetof(DirectoryRecord, identifierLength) == 32);
static_assert(sizeof(DirectoryRecord) == 33);

// The root folder's record in a volume descriptor: one byte of identifier.
constexpr size_t kRootRecordSize = sizeof(DirectoryRecord) + 1;

// The fields the primary and the supplementary volume descriptors share (8.4, 8.5); only the
// supplementary one has escape sequences (Joliet's "%/@", "%/C" or "%/E").
struct VolumeDescriptor {
  uint8_t type;
  uint8_t standardId[5];
  uint8_t identifiers[82];  // version, flags, system and volume identifiers, volume space size
  uint8_t escapeSequences[32];
  uint8_t volumeSet[8];
  uint8_t logicalBlockSize[4];  // both byte orders
  uint8_t pathTables[24];
  uint8_t rootDirectoryRecord[kRootRecordSize];
};
static_assert(offsetof(VolumeDescriptor, standardId) == 1);
static_assert(offsetof(VolumeDescriptor, escapeSequences) == 88);
static_assert(offsetof(VolumeDescriptor, logicalBlockSize) == 128);
static_assert(offsetof(VolumeDescriptor, rootDirectoryRecord) == 156);

// System use entries (SUSP): a header, then the entry's own fields.
struct SystemUseEntry {
  uint8_t signature[2];
  uint8_t length;  // of the whole entry
  uint8_t version;
};
static_assert(sizeof(SystemUseEntry) == 4);

// "SP", first in the root folder's first record: announces the entries and how many bytes of
// each system use area come before them.
struct SharingProtocolEntry {
  SystemUseEntry header;
  uint8_t check[2];  // 0xBE 0xEF
  uint8_t skip;
};
static_assert(sizeof(SharingProtocolEntry) == 7);

// "CE": where the system use area goes on.
struct ContinuationEntry {
  SystemUseEntry header;
  uint8_t block[8];   // both byte orders
  uint8_t offset[8];  // both byte orders
  uint8_t length[8];  // both byte orders
};
static_assert(offsetof(ContinuationEntry, block) == 4);
static_assert(offsetof(ContinuationEntry, offset) == 12);
static_assert(offsetof(ContinuationEntry, length) == 20);
static_assert(sizeof(ContinuationEntry) == 28);

// "NM" (Rock Ridge): part of a record's POSIX name, which follows the flags.
struct AlternateNameEntry {
  SystemUseEntry header;
  uint8_t flags;
};
static_assert(sizeof(AlternateNameEntry) == 5);
// Flags of an NM entry that make it no name: it stands for "." or "..".
constexpr uint8_t kNameCurrent = 0x02;
constexpr uint8_t kNameParent = 0x04;

// "CL" (Rock Ridge): the record stands for a folder moved elsewhere (out of a path deeper than
// ISO 9660 allows), whose own records start at `block`. "RE" marks the moved folder's record in
// its new place; it has no fields of its own.
struct ChildLinkEntry {
  SystemUseEntry header;
  uint8_t block[8];  // both byte orders
};
static_assert(sizeof(ChildLinkEntry) == 12);

}  // namespace iso9660

namespace udf {

constexpr uint32_t kAnchorSector = 256;

// Descriptor tag identifiers (ECMA-167 3/7.2.1, 4/7.2.1).
constexpr uint16_t kAnchorTag = 2;
constexpr uint16_t kPartitionTag = 5;
constexpr uint16_t kLogicalVolumeTag = 6;
constexpr uint16_t kTerminatingTag = 8;
constexpr uint16_t kFileSetTag = 256;
constexpr uint16_t kFileIdentifierTag = 257;
constexpr uint16_t kFileEntryTag = 261;
constexpr uint16_t kExtendedFileEntryTag = 266;

// The tag every descriptor starts with (3/7.2).
struct Tag {
  uint8_t identifier[2];
  uint8_t version[2];
  uint8_t checksum;  // of the other 15 bytes
  uint8_t rest[11];
};
static_assert(offsetof(Tag, checksum) == 4);
static_assert(sizeof(Tag) == 16);

// extent_ad (3/7.1), in bytes and sectors of the volume.
struct Extent {
  uint8_t length[4];
  uint8_t location[4];
};
static_assert(sizeof(Extent) == 8);

// lb_addr (4/7.1): a block of a partition.
struct BlockAddress {
  uint8_t block[4];
  uint8_t partition[2];  // the partition reference number
};
static_assert(sizeof(BlockAddress) == 6);

// Allocation descriptors (4/14.14): short_ad within the file entry's partition, long_ad in any.
// The length's top two bits are the extent's type.
struct ShortAllocation {
  uint8_t length[4];
  uint8_t block[4];
};
static_assert(sizeof(ShortAllocation) == 8);

struct LongAllocation {
  uint8_t length[4];
  BlockAddress location;
  uint8_t implementationUse[6];
};
static_assert(offsetof(LongAllocation, location) == 4);
static_assert(sizeof(LongAllocation) == 16);

constexpr uint32_t kExtentLengthMask = 0x3FFFFFFF;
constexpr int kExtentTypeShift = 30;
constexpr uint32_t kRecordedExtent = 0;
constexpr uint32_t kNextAllocationsExtent = 3;

// Anchor volume descriptor pointer (3/10.2).
struct Anchor {
  Tag tag;
  Extent mainSequence;
};
static_assert(offsetof(Anchor, mainSequence) == 16);

// Partition descriptor (3/10.5).
struct PartitionDescriptor {
  Tag tag;
  uint8_t sequenceNumber[4];
  uint8_t flags[2];
  uint8_t number[2];
  uint8_t contents[164];  // contents identifier and use, access type
  uint8_t start[4];       // its first sector
  uint8_t length[4];      // in sectors
};
static_assert(offsetof(PartitionDescriptor, number) == 22);
static_assert(offsetof(PartitionDescriptor, start) == 188);
static_assert(offsetof(PartitionDescriptor, length) == 192);

// Logical volume descriptor (3/10.6), up to its partition maps.
struct LogicalVolumeDescriptor {
  Tag tag;
  uint8_t sequenceNumber[4];
  uint8_t identification[192];  // character set and identifier
  uint8_t blockSize[4];
  uint8_t domain[32];
  LongAllocation fileSet;  // its contents use: where the file set descriptor is (UDF)
  uint8_t mapTableLength[4];
  uint8_t mapCount[4];
  uint8_t implementation[168];  // identifier, use, integrity sequence extent
};
static_assert(offsetof(LogicalVolumeDescriptor, blockSize) == 212);
static_assert(offsetof(LogicalVolumeDescriptor, fileSet) == 248);
static_assert(offsetof(LogicalVolumeDescriptor, mapCount) == 268);
static_assert(sizeof(LogicalVolumeDescriptor) == 440);  // the maps start here

// A type 1 partition map (3/10.7.2): a partition of this volume, mapped directly.
constexpr uint8_t kPartitionMapType1 = 1;
struct PartitionMap1 {
  uint8_t type;
  uint8_t length;
  uint8_t volumeSequenceNumber[2];
  uint8_t partitionNumber[2];
};
static_assert(sizeof(PartitionMap1) == 6);

// File set descriptor (4/14.1).
struct FileSetDescriptor {
  Tag tag;
  uint8_t identification[384];  // dates, levels, character sets, identifiers
  LongAllocation rootIcb;
};
static_assert(offsetof(FileSetDescriptor, rootIcb) == 400);

// ICB tag (4/14.6).
constexpr uint8_t kDirectoryType = 4;
constexpr uint8_t kRegularFileType = 5;
// Its flags' low three bits: how the file entry lists its extents.
constexpr uint16_t kAllocationMask = 7;
constexpr uint16_t kShortAllocations = 0;
constexpr uint16_t kLongAllocations = 1;
constexpr uint16_t kEmbeddedData = 3;  // the file's bytes are in the entry itself

struct IcbTag {
  uint8_t strategy[11];  // prior entries, strategy, entry count, reserved
  uint8_t fileType;
  BlockAddress parent;
  uint8_t flags[2];
};
static_assert(offsetof(IcbTag, fileType) == 11);
static_assert(offsetof(IcbTag, flags) == 18);
static_assert(sizeof(IcbTag) == 20);

// File entry (4/14.9), up to its extended attributes and allocation descriptors.
struct FileEntry {
  Tag tag;
  IcbTag icbTag;
  uint8_t owner[20];  // uid, gid, permissions, link count, record format and length
  uint8_t informationLength[8];
  uint8_t recorded[104];  // blocks, times, checkpoint, attribute ICB, implementation, unique id
  uint8_t extendedAttributesLength[4];
  uint8_t allocationsLength[4];
};
static_assert(offsetof(FileEntry, informationLength) == 56);
static_assert(offsetof(FileEntry, extendedAttributesLength) == 168);
static_assert(offsetof(FileEntry, allocationsLength) == 172);
static_assert(sizeof(FileEntry) == 176);

// Extended file entry (4/14.17), the same with more fields.
struct ExtendedFileEntry {
  Tag tag;
  IcbTag icbTag;
  uint8_t owner[20];
  uint8_t informationLength[8];
  uint8_t recorded[144];  // object size, blocks, times, checkpoint, ICBs, implementation, id
  uint8_t extendedAttributesLength[4];
  uint8_t allocationsLength[4];
};
static_assert(offsetof(ExtendedFileEntry, informationLength) == 56);
static_assert(offsetof(ExtendedFileEntry, extendedAttributesLength) == 208);
static_assert(offsetof(ExtendedFileEntry, allocationsLength) == 212);
static_assert(sizeof(ExtendedFileEntry) == 216);

// File identifier descriptor (4/14.4) up to its implementation use, which the identifier
// follows.
constexpr uint8_t kDeletedFile = 0x04;
constexpr uint8_t kParentFolder = 0x08;
struct FileIdentifier {
  Tag tag;
  uint8_t version[2];
  uint8_t characteristics;
  uint8_t identifierLength;
  LongAllocation icb;
  uint8_t implementationUseLength[2];
};
static_assert(offsetof(FileIdentifier, characteristics) == 18);
static_assert(offsetof(FileIdentifier, identifierLength) == 19);
static_assert(offsetof(FileIdentifier, icb) == 20);
static_assert(sizeof(FileIdentifier) == 38);

}  // namespace udf
}  // namespace win32
