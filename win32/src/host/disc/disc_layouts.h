// The on-disc structures the disc image reader reads: ISO 9660 (ECMA-119) with the system use
// entries Rock Ridge names need, UDF (ECMA-167 with the OSTA UDF profile), raw CD sectors
// (ECMA-130), and the descriptors of Alcohol 120% (.mds) and Nero (.nrg) images. Only what the
// reader uses is named; the rest of each structure is a run of bytes that keeps the offsets.
//
// Every field is bytes, so a structure has no padding and no alignment; numbers are read from
// them with base/little_endian.h ("both byte orders" fields: from their little-endian half;
// Nero's fields are big-endian, Alcohol's little-endian). The offsets are checked against the
// standards' tables, and the image formats' as their readers have documented them, below.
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

namespace cd {

// A raw sector as a CD drive reads it (ECMA-130 14): the sync pattern, the header, and then the
// data: at once in mode 1, after a subheader in mode 2 (XA) form 1. The error codes after the
// data are not read. Images with subchannel data keep its 96 bytes after each sector.
constexpr uint8_t kSync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                               0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
constexpr uint32_t kRawSectorSize = 2352;
constexpr uint32_t kSubchannelSize = 96;
constexpr uint8_t kMode1 = 1;
constexpr uint8_t kMode2 = 2;
constexpr uint8_t kForm2Flag = 0x20;  // in the submode: the sector holds 2324 bytes, not 2048

struct RawSector {
  uint8_t sync[12];
  uint8_t address[3];  // minute, second and frame in BCD
  uint8_t mode;
  uint8_t subheader[8];  // mode 2: file, channel, submode, coding, twice (mode 1: data)
};
static_assert(offsetof(RawSector, mode) == 15);
static_assert(offsetof(RawSector, subheader) == 16);
static_assert(sizeof(RawSector) == 24);
constexpr uint32_t kMode1DataOffset = offsetof(RawSector, subheader);
constexpr uint32_t kMode2Form1DataOffset = sizeof(RawSector);
constexpr size_t kSubmodeByte = 2;  // of the subheader

// Track numbers of a CD's table of contents; the points above them (A0h...) describe the disc.
constexpr uint32_t kFirstTrack = 1;
constexpr uint32_t kLastTrack = 99;
constexpr uint8_t kDataTrackControl = 0x04;  // in a track's control nibble

}  // namespace cd

namespace alcohol {

// The .mds file: a header, session blocks, and for each session its track blocks (the disc's
// table of contents: tracks and the A0h-A2h points), each naming where its sectors lie in the
// .mdf file.
constexpr char kSignature[16] = {'M', 'E', 'D', 'I', 'A', ' ', 'D', 'E',
                                 'S', 'C', 'R', 'I', 'P', 'T', 'O', 'R'};

struct Header {
  uint8_t signature[16];
  uint8_t version[2];
  uint8_t mediumType[2];
  uint8_t sessionCount[2];
  uint8_t unknown[58];  // BCA, disc structures
  uint8_t sessionsOffset[4];
  uint8_t dpmOffset[4];
};
static_assert(offsetof(Header, sessionCount) == 20);
static_assert(offsetof(Header, sessionsOffset) == 80);
static_assert(sizeof(Header) == 88);

struct Session {
  uint8_t start[4];  // signed sectors
  uint8_t end[4];
  uint8_t number[2];
  uint8_t blockCount;  // track blocks, points A0h-A2h included
  uint8_t nonTrackBlockCount;
  uint8_t firstTrack[2];
  uint8_t lastTrack[2];
  uint8_t unknown[4];
  uint8_t tracksOffset[4];
};
static_assert(offsetof(Session, blockCount) == 10);
static_assert(offsetof(Session, tracksOffset) == 20);
static_assert(sizeof(Session) == 24);

// Track modes.
constexpr uint8_t kModeDvd = 0x02;
constexpr uint8_t kModeAudio = 0xA9;
constexpr uint8_t kMode1 = 0xAA;
constexpr uint8_t kMode2 = 0xAB;
constexpr uint8_t kMode2Form1 = 0xAC;
constexpr uint8_t kMode2Form1Alternate = 0xEC;

struct Track {
  uint8_t mode;
  uint8_t subchannel;  // 0, or 8: 96 bytes after each sector
  uint8_t adrControl;
  uint8_t trackNumber;
  uint8_t point;  // the track's number for a track
  uint8_t msf[7];
  uint8_t extraOffset[4];
  uint8_t sectorSize[2];  // bytes of each sector in the .mdf, subchannel included
  uint8_t unknown[18];
  uint8_t startSector[4];
  uint8_t startOffset[8];  // where the track starts in the .mdf, in bytes
  uint8_t fileCount[4];
  uint8_t footerOffset[4];  // where the .mdf's name is told
  uint8_t unknown2[24];
};
static_assert(offsetof(Track, point) == 4);
static_assert(offsetof(Track, sectorSize) == 16);
static_assert(offsetof(Track, startSector) == 36);
static_assert(offsetof(Track, startOffset) == 40);
static_assert(offsetof(Track, footerOffset) == 52);
static_assert(sizeof(Track) == 80);

struct Footer {
  uint8_t nameOffset[4];
  uint8_t wideName[4];  // 1: the name is UTF-16, else 8-bit characters
  uint8_t unknown[8];
};
static_assert(sizeof(Footer) == 16);

}  // namespace alcohol

namespace nero {

// A .nrg file is the disc's sectors followed by chunks that describe them (an identifier, a
// big-endian size, the body), ended by END!; the file's last bytes say where the first chunk
// starts: "NER5" and a 64-bit offset in newer images, "NERO" and a 32-bit one in older ones.
struct Footer1 {
  uint8_t id[4];  // "NERO"
  uint8_t firstChunk[4];
};
static_assert(sizeof(Footer1) == 8);
struct Footer2 {
  uint8_t id[4];  // "NER5"
  uint8_t firstChunk[8];
};
static_assert(sizeof(Footer2) == 12);

struct ChunkHeader {
  uint8_t id[4];
  uint8_t size[4];  // of the body
};
static_assert(sizeof(ChunkHeader) == 8);

// Sector modes of the disc-at-once and track-at-once chunks.
constexpr uint16_t kModeData = 0x00;        // mode 1, 2048 bytes
constexpr uint16_t kModeMode2Form1 = 0x02;  // 2048 bytes
constexpr uint16_t kModeRaw = 0x05;         // mode 1, 2352 bytes
constexpr uint16_t kModeMode2Raw = 0x06;    // 2352 bytes
constexpr uint16_t kModeRawSub = 0x0F;      // mode 1, 2448 bytes
constexpr uint16_t kModeMode2RawSub = 0x11;

// The body of a disc-at-once chunk (DAOI, DAOX) up to its tracks.
struct DaoHeader {
  uint8_t size[4];
  uint8_t upc[14];
  uint8_t tocType[2];
  uint8_t firstTrack;
  uint8_t lastTrack;
};
static_assert(offsetof(DaoHeader, firstTrack) == 20);
static_assert(sizeof(DaoHeader) == 22);

// A track of DAOI (32-bit offsets, in bytes of the file) and of DAOX (64-bit ones).
struct DaoTrack1 {
  uint8_t isrc[12];
  uint8_t sectorSize[2];
  uint8_t mode[2];
  uint8_t unknown[2];
  uint8_t index0[4];
  uint8_t index1[4];
  uint8_t end[4];
};
static_assert(offsetof(DaoTrack1, sectorSize) == 12);
static_assert(offsetof(DaoTrack1, index1) == 22);
static_assert(sizeof(DaoTrack1) == 30);
struct DaoTrack2 {
  uint8_t isrc[12];
  uint8_t sectorSize[2];
  uint8_t mode[2];
  uint8_t unknown[2];
  uint8_t index0[8];
  uint8_t index1[8];
  uint8_t end[8];
};
static_assert(offsetof(DaoTrack2, index1) == 26);
static_assert(sizeof(DaoTrack2) == 42);

// A track of a track-at-once chunk: ETNF (32-bit fields) and ETN2 (64-bit offset and length).
struct TaoTrack1 {
  uint8_t offset[4];
  uint8_t length[4];
  uint8_t mode[4];
  uint8_t startSector[4];
  uint8_t unknown[4];
};
static_assert(sizeof(TaoTrack1) == 20);
struct TaoTrack2 {
  uint8_t offset[8];
  uint8_t length[8];
  uint8_t mode[4];
  uint8_t startSector[4];
  uint8_t unknown[8];
};
static_assert(offsetof(TaoTrack2, mode) == 16);
static_assert(sizeof(TaoTrack2) == 32);

}  // namespace nero
}  // namespace win32
