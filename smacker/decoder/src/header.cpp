/*
 * Turns the fixed-size header at the start of a movie into a Header value, rejecting anything
 * later stages could not handle. parseHeader checks the signature, reads the little-endian fields
 * at their format offsets, derives the Y scaling, the stored frame count and the frame duration,
 * and applies the size limits before any caller allocates from these values. audioTrackFromField
 * splits each track's rate word into a sample rate and flag bits and picks the codec. Each failure
 * comes back as an Error tagged with the header part and the offset of the field at fault.
 */
#include "smk/header.h"

#include <string_view>

#include "base/little_endian.h"

namespace smk {

namespace {

// Header errors belong to no frame and no track, hence the two -1 values.
Error headerError(ErrorKind kind, const char* message, uint64_t offset) {
  return Error{kind, Part::kHeader, message, offset, -1, -1};
}

}  // namespace

AudioTrack audioTrackFromField(uint32_t rawRate, uint32_t maxChunkBytes) {
  AudioTrack t;
  t.rawRate = rawRate;
  // The low bits hold the sample rate and the high bits the flags; a track whose masked rate is 0
  // keeps AudioTrack's default channels, bits and codec.
  t.rate = rawRate & format::kAudioRateMask;
  t.maxChunkBytes = maxChunkBytes;
  if (t.rate == 0) return t;  // no track, whatever the flags say
  const uint32_t flags = rawRate >> format::kAudioFlagsShift;
  t.channels = (flags & format::kAudioStereo) ? 2 : 1;
  t.bitsPerSample = (flags & format::kAudio16Bit) ? 16 : 8;
  // The codec bits are tested in a fixed priority: Bink RDFT, then Bink DCT, then packed Smacker
  // DPCM, so a field with several of them set gets the first match; with none set the samples are
  // raw PCM.
  if (flags & format::kAudioBinkRdft)
    t.codec = AudioCodec::kBinkRdft;
  else if (flags & format::kAudioBinkDct)
    t.codec = AudioCodec::kBinkDct;
  else if (flags & format::kAudioPacked)
    t.codec = AudioCodec::kSmackerDpcm;
  else
    t.codec = AudioCodec::kPcm;
  return t;
}

Result<Header> parseHeader(std::span<const uint8_t> b) {
  // Checking the size first keeps every fixed-offset read below inside b.
  if (b.size() < kHeaderSize)
    return Error{
        ErrorKind::kTruncated, Part::kHeader, "file shorter than the 104-byte header", 0, -1, -1};
  Header h;
  const std::string_view signature(reinterpret_cast<const char*>(b.data()), 4);
  if (signature == format::kSignatureSmk2)
    h.version = Version::kSmk2;
  else if (signature == format::kSignatureSmk4)
    h.version = Version::kSmk4;
  else
    return headerError(ErrorKind::kUnsupported,
                       "not a Smacker movie (signature is not SMK2 or SMK4)", 0);

  h.width = base::readLe32(&b[format::kWidthOffset]);
  h.height = base::readLe32(&b[format::kHeightOffset]);
  h.frames = base::readLe32(&b[format::kFramesOffset]);
  h.frameRateField = static_cast<int32_t>(base::readLe32(&b[format::kFrameRateOffset]));
  h.flags = base::readLe32(&b[format::kFlagsOffset]);
  h.ringFrame = (h.flags & format::kFlagRingFrame) != 0;
  const bool interlaced = (h.flags & format::kFlagYInterlaced) != 0,
             doubled = (h.flags & format::kFlagYDoubled) != 0;
  // When both Y flags are set, doubling wins over interlacing.
  h.yScale = doubled ? YScale::kDoubled : interlaced ? YScale::kInterlaced : YScale::kNone;

  if (h.width == 0 || h.height == 0)
    return headerError(ErrorKind::kCorrupt, "picture width or height is 0", format::kWidthOffset);
  if (h.width > limits::kMaxWidth || h.height > limits::kMaxHeight)
    return headerError(ErrorKind::kTooLarge, "picture wider or taller than 4096 pixels",
                       format::kWidthOffset);
  // Doubled and interlaced pictures both count twice the stored height against the pixel limit;
  // the width and height limits already hold here, so the 64-bit product cannot wrap.
  const uint64_t displayPixels = uint64_t{h.width} * h.height * (h.yScale == YScale::kNone ? 1 : 2);
  if (displayPixels > limits::kMaxDisplayPixels)
    return headerError(ErrorKind::kTooLarge, "picture (with Y doubling) larger than 4096x4096",
                       format::kWidthOffset);

  // A ring frame adds one stored frame, so frames = 10 with the ring flag gives 11 entries in the
  // frame tables; the 64-bit sum keeps a field of 0xFFFFFFFF from wrapping to 0.
  const uint64_t stored = uint64_t{h.frames} + (h.ringFrame ? 1 : 0);
  if (stored > limits::kMaxStoredFrames)
    return headerError(ErrorKind::kTooLarge, "more than 0xFFFFFF frames", format::kFramesOffset);
  h.storedFrames = static_cast<uint32_t>(stored);

  // The field is signed and only its upper bound is checked here; negative values go to
  // frameDurationFromField as they are.
  if (h.frameRateField > limits::kMaxFrameRateMs)
    return headerError(ErrorKind::kTooLarge, "frame duration above 21474836 ms",
                       format::kFrameRateOffset);
  h.frameDuration = frameDurationFromField(h.frameRateField);

  h.treesSize = base::readLe32(&b[format::kTreesSizeOffset]);
  for (int t = 0; t < format::kVideoTrees; ++t)
    h.treeSizeFields[t] =
        base::readLe32(&b[format::treeSizeOffset(static_cast<format::VideoTree>(t))]);
  for (int k = 0; k < limits::kAudioTracks; ++k)
    h.audio[k] = audioTrackFromField(base::readLe32(&b[format::audioRateOffset(k)]),
                                     base::readLe32(&b[format::audioSizeOffset(k)]));
  // Tree sizes and audio tracks are filled in before this check, but a zero tree block size still
  // rejects the whole header.
  if (h.treesSize == 0)
    return headerError(ErrorKind::kCorrupt, "no Huffman tree block", format::kTreesSizeOffset);
  return h;
}

}  // namespace smk
