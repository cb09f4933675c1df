/*
 * Opens a movie from a Reader and hands out its frames one at a time. Movie::open wraps the reader
 * in an Impl whose load reads and checks the header, the frame size and type tables and the
 * Huffman tree block, opens the video decoder on the trees and sizes the reusable chunk, payload
 * and audio buffers. decodeNext then reads each frame chunk in file order from nextOffset,
 * applying the palette chunk, then each flagged audio track's chunk, then the video data, and
 * records the first problem as the frame's damage. The returned Frame is Impl's own member,
 * rebuilt by each call; rewind restarts from the first frame with a black palette and a reset
 * picture.
 */
#include "smk/movie.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "audio.h"
#include "base/little_endian.h"
#include "bit_reader.h"
#include "palette.h"
#include "source.h"
#include "video.h"

namespace smk {

using detail::BitReader;

namespace {

Error openError(ErrorKind kind, Part part, const char* message, uint64_t offset) {
  return Error{kind, part, message, offset, -1, -1};
}

// Fills dst from offset on, asking the reader again after a short read: the bytes read (fewer
// only at the end of the data) or the reader's error.
Result<size_t> readFully(Reader& reader, uint64_t offset, std::span<uint8_t> dst) {
  size_t done = 0;
  while (done < dst.size()) {
    Result<size_t> got = reader.read(offset + done, dst.subspan(done));
    if (!got) return got.error();
    // A zero-byte read means the end of the data; stopping here keeps a reader that never advances
    // from looping forever.
    if (got.value() == 0) break;
    // The min keeps done within dst even if a reader reports more bytes than were asked for.
    done += std::min(got.value(), dst.size() - done);
  }
  return done;
}

}  // namespace

struct Movie::Impl {
  std::unique_ptr<Reader> reader;
  Header header;
  // One raw size field per stored frame, turned into a byte length by format::chunkLength.
  std::vector<uint32_t> frameSizes;
  // One type byte per stored frame; its bits say whether the chunk holds a palette and which audio
  // tracks it carries.
  std::vector<uint8_t> frameTypes;
  uint64_t firstFrameOffset = 0;
  detail::VideoDecoder video;
  detail::AudioDecoder audioDecoder;
  Palette palette{};
  std::vector<uint8_t> chunk;    // the current frame chunk, then zero padding
  std::vector<uint8_t> payload;  // one audio payload, then zero padding
  // Decoded samples per track, reused across frames and replaced whenever that track's chunk is
  // decoded.
  std::array<std::vector<uint8_t>, limits::kAudioTracks> audio;
  uint32_t next = 0;
  // next is the index decodeNext reads next and nextOffset the file offset of that frame's chunk;
  // both advance before the chunk is parsed.
  uint64_t nextOffset = 0;
  // Set once a read fails or the file ends inside a chunk; no later frame is read until restart.
  bool ended = false;
  Frame frame;

  Status load();
  const Frame* decodeNext();
  // load calls this too, so a freshly opened movie starts in the same state as a rewound one.
  void restart() {
    next = 0;
    nextOffset = firstFrameOffset;
    ended = false;
    palette.fill(Rgb{0, 0, 0});
    video.reset();
  }
  // Reads the audio chunks of the frame; false when the frame chunk's layout is broken.
  bool readAudio(uint8_t type, size_t& p, size_t length, size_t available, bool truncated);
  // Only the first damage of a frame is kept; later problems in the same frame are dropped.
  void setDamage(ErrorKind kind, Part part, const char* message, uint64_t offset, int track = -1) {
    if (!frame.damage) frame.damage = Error{kind, part, message, offset, frame.index, track};
  }
};

Status Movie::Impl::load() {
  const uint64_t fileSize = reader->size();
  uint8_t headerBytes[kHeaderSize];
  const Result<size_t> got = readFully(*reader, 0, headerBytes);
  // A short header read is an I/O error only when the reported size says the header fits; a file
  // that really is shorter goes on to parseHeader, which reports it as truncated.
  if (!got || (got.value() < kHeaderSize && fileSize >= kHeaderSize))
    return openError(ErrorKind::kIo, Part::kFile, "cannot read the file", 0);
  auto parsed = parseHeader(std::span<const uint8_t>(headerBytes, got.value()));
  if (!parsed) return parsed.error();
  header = parsed.value();

  const uint64_t n = header.storedFrames;
  // The tables are a 4-byte size for every stored frame followed by a 1-byte type for every stored
  // frame, 5 bytes per frame.
  const uint64_t treesOffset = kHeaderSize + 5 * n;
  // Both offsets are checked against the file size before anything is allocated, so a wrong frame
  // count or tree size fails here instead of requesting a huge buffer.
  if (treesOffset > fileSize)
    return openError(ErrorKind::kTruncated, Part::kFrameTables,
                     "frame tables run past the end of the file", kHeaderSize);
  firstFrameOffset = treesOffset + header.treesSize;
  if (firstFrameOffset > fileSize)
    return openError(ErrorKind::kTruncated, Part::kTrees,
                     "tree block runs past the end of the file", treesOffset);

  try {
    frameSizes.resize(n);
    frameTypes.resize(n);
    std::vector<uint8_t> tables(5 * n);
    // The zero bytes after the tree block are the padding BitReader expects after its data.
    std::vector<uint8_t> trees(size_t{header.treesSize} + BitReader::kPadding, 0);
    const Result<size_t> gotTables = readFully(*reader, kHeaderSize, tables);
    const Result<size_t> gotTrees =
        readFully(*reader, treesOffset, std::span<uint8_t>(trees.data(), header.treesSize));
    if (!gotTables || gotTables.value() != tables.size() || !gotTrees ||
        gotTrees.value() != header.treesSize)
      return openError(ErrorKind::kIo, Part::kFile, "cannot read the file", kHeaderSize);
    for (size_t i = 0; i < n; ++i) frameSizes[i] = base::readLe32(&tables[4 * i]);
    // The copy is skipped for n == 0, where the vectors' data pointers may be null.
    if (n > 0) std::memcpy(frameTypes.data(), tables.data() + 4 * n, n);

    if (const char* why =
            video.open(header, std::span<const uint8_t>(trees.data(), header.treesSize)))
      return openError(ErrorKind::kCorrupt, Part::kTrees, why, treesOffset);

    // The largest part of any frame chunk that lies inside the file.
    uint64_t largest = 0, offset = firstFrameOffset;
    for (uint32_t size : frameSizes) {
      const uint64_t length = format::chunkLength(size);
      // Chunks are clipped to what the file still holds, so a huge size field on a truncated last
      // frame does not inflate the buffers: with 1000 bytes left and a chunk length of 5000, only
      // 1000 counts.
      if (offset < fileSize) largest = std::max(largest, std::min(length, fileSize - offset));
      offset += length;
    }
    // Both buffers hold the readable part of any chunk plus the padding; an audio payload is a
    // slice of a chunk, so payload needs no more, and neither buffer grows during decoding.
    chunk.assign(largest + BitReader::kPadding, 0);
    payload.assign(largest + BitReader::kPadding, 0);
    for (int k = 0; k < limits::kAudioTracks; ++k) {
      const AudioTrack& t = header.audio[k];
      if (!t.decodable()) continue;
      // The header's hint of the largest decoded chunk; a wrong hint only means growing later.
      uint64_t hint =
          t.codec == AudioCodec::kPcm ? largest : std::min<uint64_t>(t.maxChunkBytes, 1u << 20);
      audio[k].reserve(hint);
    }
  } catch (const std::bad_alloc&) {
    // Any allocation failure while loading, including reserve, becomes an error result rather than
    // an exception.
    return openError(ErrorKind::kTooLarge, Part::kFile, "not enough memory for the movie", 0);
  }
  restart();
  return {};
}

bool Movie::Impl::readAudio(uint8_t type, size_t& p, size_t length, size_t available,
                            bool truncated) {
  // Tracks are visited in index order, their chunks following one another after the palette; p
  // moves past each chunk whether or not its track is decodable.
  for (int k = 0; k < limits::kAudioTracks; ++k) {
    if (!(type & format::frameTypeAudio(k))) continue;
    // nextOffset already points past this frame chunk, so nextOffset - length is the chunk's start
    // and at is this audio chunk's file offset.
    const uint64_t at = nextOffset - length + p;
    // When the file is not truncated, available covers the whole chunk, so a header beyond it
    // means the earlier parts overran the frame.
    if (p + 4 > available) {
      setDamage(
          truncated ? ErrorKind::kTruncated : ErrorKind::kCorrupt, Part::kAudio,
          truncated ? "file ends inside an audio chunk" : "audio chunk header beyond the frame", at,
          k);
      return false;
    }
    const AudioTrack& track = header.audio[k];
    const uint32_t chunkLength = base::readLe32(&chunk[p]);
    // Packed and 8-bit raw chunks start with a 4-byte decoded size (FFmpeg insists on it).
    const bool sized = track.codec == AudioCodec::kSmackerDpcm ||
                       (track.codec == AudioCodec::kPcm && track.bitsPerSample == 8);
    // chunkLength counts its own 4-byte field, so a sized chunk needs at least 8; it must also fit
    // the rest of the frame chunk: with length 100 and p 90 it may be at most 10.
    if (chunkLength < (sized ? 8u : 4u) || chunkLength > length - p) {
      setDamage(ErrorKind::kCorrupt, Part::kAudio, "audio chunk length outside the frame", at, k);
      return false;
    }
    // A length that fits the frame but not the bytes read means the file ends inside this chunk.
    if (p + chunkLength > available) {
      setDamage(ErrorKind::kTruncated, Part::kAudio, "file ends inside an audio chunk", at, k);
      return false;
    }
    if (track.decodable()) {
      const size_t size = chunkLength - 4;
      // The payload is copied out so its padding can be zeroed without overwriting the next audio
      // chunk's bytes inside chunk.
      std::memcpy(payload.data(), &chunk[p + 4], size);
      std::memset(payload.data() + size, 0, BitReader::kPadding);
      // A decode failure damages the frame but keeps its layout: p still advances, and later
      // tracks and the video are read.
      if (const char* why = audioDecoder.decode(
              track, std::span<const uint8_t>(payload.data(), size), audio[k], frame.audioLost[k]))
        setDamage(ErrorKind::kCorrupt, Part::kAudio, why, at, k);
      frame.audio[k] = audio[k];
    }
    p += chunkLength;
  }
  return true;
}

const Frame* Movie::Impl::decodeNext() {
  if (ended || next >= header.storedFrames) return nullptr;
  const uint32_t index = next++;
  // Everything in frame starts empty; only the palette and the decoder's picture carry content
  // over from earlier frames.
  frame = Frame{};
  frame.index = index;
  frame.palette = &palette;
  frame.picture = video.picture();

  const size_t length = format::chunkLength(frameSizes[index]);
  const uint64_t start = nextOffset;
  // nextOffset moves to the next chunk before this one is read, so even a damaged frame leaves the
  // position right for the following one.
  nextOffset += length;
  // load sized chunk for the readable part of the largest chunk, so wanted never overflows it.
  const size_t wanted = std::min(length, chunk.size() - BitReader::kPadding);
  const Result<size_t> got = readFully(*reader, start, std::span<uint8_t>(chunk.data(), wanted));
  if (!got) {
    // The medium went away or failed: nothing of this frame can be trusted, and no later
    // frame can be read.
    setDamage(ErrorKind::kIo, Part::kFile, "cannot read the file", start);
    frame.layoutBroken = true;
    ended = true;
    return &frame;
  }
  const size_t available = got.value();
  // Zeroing right after the bytes read means the decoders see zeros past the end instead of data
  // left from an earlier frame.
  std::memset(chunk.data() + available, 0, BitReader::kPadding);
  const bool truncated = available < length;
  // A truncated chunk is still decoded as far as its palette and audio go, but no frame after it
  // is attempted.
  if (truncated) ended = true;

  const uint8_t type = frameTypes[index];
  size_t p = 0;
  // The palette chunk comes first when present, and paletteBytes tells where the audio chunks
  // start.
  if (type & format::kFrameTypePalette) {
    size_t paletteBytes = 0;
    if (const char* why = detail::applyPaletteChunk(
            std::span<const uint8_t>(chunk.data(), available), palette, paletteBytes)) {
      setDamage(truncated ? ErrorKind::kTruncated : ErrorKind::kCorrupt, Part::kPalette,
                truncated ? "file ends inside the palette" : why, start);
      frame.layoutBroken = true;
      return &frame;
    }
    frame.paletteChanged = true;
    p = paletteBytes;
  }
  if (!readAudio(type, p, length, available, truncated)) {
    frame.layoutBroken = true;
    return &frame;
  }
  // Video is never decoded from a truncated chunk, even when its palette and audio parts were
  // whole.
  if (truncated) {
    setDamage(ErrorKind::kTruncated, Part::kVideo, "file ends inside the video data", start + p);
    frame.layoutBroken = true;
    return &frame;
  }
  // A video error leaves layoutBroken false, as the palette and audio were read in full;
  // hasPicture stays false.
  if (const char* why = video.decode(chunk.data() + p, length - p)) {
    setDamage(ErrorKind::kCorrupt, Part::kVideo, why, start + p);
    return &frame;
  }
  frame.hasPicture = true;
  // Rectangles are taken only on success, so blocks marked during a failed frame are reported with
  // the next successful frame.
  frame.rects = video.takeChangedRects();
  return &frame;
}

Movie::Movie(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Movie::Movie(Movie&&) noexcept = default;
Movie& Movie::operator=(Movie&&) noexcept = default;
Movie::~Movie() = default;

Result<Movie> Movie::open(std::unique_ptr<Reader> reader) {
  // A null reader, as openFileReader gives for a file it cannot open or size, becomes an open
  // error.
  if (!reader) return openError(ErrorKind::kIo, Part::kFile, "cannot open the file", 0);
  // nothrow new turns an allocation failure into an error result instead of an exception.
  std::unique_ptr<Impl> impl(new (std::nothrow) Impl());
  if (!impl)
    return openError(ErrorKind::kTooLarge, Part::kFile, "not enough memory for the movie", 0);
  impl->reader = std::move(reader);
  if (Status s = impl->load(); !s) return s.error();
  return Movie(std::move(impl));
}

Result<Movie> Movie::open(const std::string& path) { return open(detail::openFileReader(path)); }

Result<Movie> Movie::openMemory(std::span<const uint8_t> bytes) {
  return open(detail::memoryReader(bytes));
}

Result<Movie> Movie::openMemory(std::vector<uint8_t>&& bytes) {
  return open(detail::ownedMemoryReader(std::move(bytes)));
}

const Header& Movie::header() const { return impl_->header; }

const Frame* Movie::decodeNextFrame() { return impl_->decodeNext(); }

Status Movie::rewind() {
  // Rewinding only resets positions and decoder state, so it cannot fail; the reader is next used
  // by the following decode.
  impl_->restart();
  return {};
}

}  // namespace smk
