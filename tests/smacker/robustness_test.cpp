// One table of malformed movies, one or more cases per class of bad input the reader must
// survive (named after the class), each a small valid movie with one mutation; then the
// program-level cases the library can cover (missing or shrinking file), and the inputs the
// fuzzer once found, replayed.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/little_endian.h"
#include "decode_all.h"
#include "smk/movie.h"
#include "test_movie.h"

namespace smk::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The 142-byte worked example that every header mutation starts from.
Bytes example() { return workedExample().bytes(); }

// Overwrites one 32-bit little-endian header field; offset + 4 must lie within the example.
Bytes exampleWith(size_t offset, uint32_t value) {
  Bytes b = example();
  base::writeLe32(&b[offset], value);
  return b;
}

// A one-frame movie with packed 8-bit mono audio on track 0, whose chunk payload is `payload`.
TestMovie withAudio(const Bytes& payload, uint32_t rate = kPacked8Mono) {
  TestMovie m = workedExample();
  m.audioRate[0] = rate;
  m.frames[0].audio[0] = payload;
  return m;
}

// A movie w x h whose TYPE tree is a comb over `types`, one frame with video `codes`.
TestMovie combMovie(uint32_t w, uint32_t h, const std::vector<uint16_t>& types,
                    const std::string& codes) {
  TestMovie m;
  m.width = w;
  m.height = h;
  m.trees = typeTreeComb(types, m.treeSizes[3]);
  TestFrame f;
  f.palette = redGreenPalette();
  f.video = videoBits(codes);
  m.frames = {f};
  return m;
}

// A tree block holding only a TYPE tree whose low-byte tree is a comb of `leaves` leaves.
Bytes deepByteTree(int leaves) {
  BitWriter w;
  w.bits("0001");
  w.bit(1);
  // Each leaf but the last is preceded by a branch bit, so n leaves form a chain n - 1 deep: 28
  // leaves give depth 27, and 29 give 28.
  for (int i = 0; i < leaves; ++i) {
    if (i + 1 < leaves) w.bit(1);
    w.bit(0);
    // Leaf values 0, 1, 2, ... keep every leaf distinct.
    w.field(static_cast<uint32_t>(i), 8);
  }
  w.bit(0);
  w.bit(0);  // high-byte tree absent
  w.field(0xFFFF, 16), w.field(0xFFFE, 16), w.field(0xFFFD, 16);
  w.bits("00");  // root leaf, low byte code 0
  w.bit(0);
  return w.bytes();
}

// A tree block holding only a TYPE tree whose low-byte tree is complete of the given depth.
Bytes wideByteTree(int depth) {
  BitWriter w;
  w.bits("0001");
  w.bit(1);
  // Held in std::function so that the lambda can call itself.
  std::function<void(int)> node = [&](int d) {
    if (d == depth) {
      w.bit(0);
      w.field(0, 8);
      return;
    }
    // Every node above `depth` branches twice, giving 2^depth leaves: 256 at depth 8 and 512 at
    // depth 9.
    w.bit(1);
    node(d + 1);
    node(d + 1);
  };
  node(0);
  w.bit(0);
  w.bit(0);
  w.field(0xFFFF, 16), w.field(0xFFFE, 16), w.field(0xFFFD, 16);
  w.bit(0);
  // One zero bit for each level below the root.
  w.bits(std::string(static_cast<size_t>(depth), '0'));
  w.bit(0);
  return w.bytes();
}

// The TYPE size field defaults to a value large enough for the hand-built trees; the other three
// trees get size 0.
TestMovie withTrees(Bytes trees, uint32_t typeSize = 4000) {
  TestMovie m = workedExample();
  m.trees = std::move(trees);
  m.treeSizes = {0, 0, 0, typeSize};
  return m;
}

// make builds the bytes. check receives the open result and the decoded frames, which are empty
// when opening failed.
struct Case {
  const char* name;
  std::function<Bytes()> make;
  std::function<void(Result<Movie>&, const Decoded&)> check;
};

// A rejection must also come with a non-empty description.
std::function<void(Result<Movie>&, const Decoded&)> rejected(ErrorKind kind) {
  return [kind](Result<Movie>& m, const Decoded&) {
    ASSERT_FALSE(m.ok());
    EXPECT_EQ(m.error().kind, kind) << m.error().describe();
    EXPECT_FALSE(m.error().describe().empty());
  };
}

void opened(Result<Movie>& m) { ASSERT_TRUE(m.ok()) << m.error().describe(); }

// Opens, decodes every frame, and shows `pictures` pictures without any damage.
std::function<void(Result<Movie>&, const Decoded&)> plays(int pictures) {
  return [pictures](Result<Movie>& m, const Decoded& d) {
    opened(m);
    EXPECT_EQ(d.pictures(), pictures);
    // The message dereferences damage, but gtest builds it only when the expectation fails, which
    // is exactly when damage is set.
    for (const auto& f : d.frames) EXPECT_FALSE(f.damage) << f.damage->describe();
  };
}

// Frame `index` has damage in `part`; `broken`: its chunk layout is broken too.
void expectDamage(const Decoded& d, size_t index, Part part, bool broken) {
  // Guards the index before frames[index] is read below.
  ASSERT_LT(index, d.frames.size());
  const FrameRecord& f = d.frames[index];
  ASSERT_TRUE(f.damage);
  EXPECT_EQ(f.damage->part, part) << f.damage->describe();
  // Damage records its frame as a signed 64-bit index.
  EXPECT_EQ(f.damage->frame, static_cast<int64_t>(index));
  EXPECT_EQ(f.layoutBroken, broken);
}

// The audio chunk of frame 0 gives no samples, the picture is still shown.
std::function<void(Result<Movie>&, const Decoded&)> audioDropped() {
  return [](Result<Movie>& m, const Decoded& d) {
    opened(m);
    EXPECT_TRUE(d.audio[0].empty());
    expectDamage(d, 0, Part::kAudio, false);
    EXPECT_TRUE(d.frames[0].hasPicture);
  };
}

// One SOLID block of colour 7: a run field of 0 means a single block, as 1 means two elsewhere.
const uint16_t kSolid7 = format::typeSymbol(format::kSolid, 0, 7);

const std::vector<Case> kCases = {
    // File and header.
    {"empty_file", [] { return Bytes{}; }, rejected(ErrorKind::kTruncated)},
    {"shorter_than_header",
     [] {
       Bytes b = example();
       // 50 bytes end inside the header.
       b.resize(50);
       return b;
     },
     rejected(ErrorKind::kTruncated)},
    {"unknown_signature",
     [] {
       Bytes b = example();
       // Changes the fourth signature byte, so the signature no longer matches one the reader
       // accepts.
       b[3] = '3';
       return b;
     },
     rejected(ErrorKind::kUnsupported)},
    // Sizes.
    {"width_zero", [] { return exampleWith(format::kWidthOffset, 0); },
     rejected(ErrorKind::kCorrupt)},
    {"height_above_cap", [] { return exampleWith(format::kHeightOffset, 4097); },
     rejected(ErrorKind::kTooLarge)},
    {"width_overflows_32_bits", [] { return exampleWith(format::kWidthOffset, 0xFFFFFFFF); },
     rejected(ErrorKind::kTooLarge)},
    {"doubled_picture_above_cap",
     [] {
       // Height 4097 is rejected, so 4096 sits at the cap. The doubled flag makes the shown
       // picture 8192 rows tall.
       Bytes b = exampleWith(format::kWidthOffset, 4096);
       base::writeLe32(&b[format::kHeightOffset], 4096);
       base::writeLe32(&b[format::kFlagsOffset], format::kFlagYDoubled);
       return b;
     },
     rejected(ErrorKind::kTooLarge)},
    // Sizes that are not a multiple of 4: whole blocks only, the rest stays index 0.
    {"size_not_multiple_of_4",
     [] {
       TestMovie m = workedExample();
       // 18 x 6 holds 4 whole block columns and 1 whole block row; the 2 leftover columns and 2
       // leftover rows are never written.
       m.width = 18;
       m.height = 6;
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       ASSERT_EQ(d.pictures(), 1);
       const auto& pic = d.frames[0].picture;
       ASSERT_EQ(pic.size(), 18u * 6u);
       EXPECT_EQ(pic[0], 10);
       // Pixel (15, 3), the last one inside the block area, still gets the example's colour.
       EXPECT_EQ(pic[3 * 18 + 15], 10);
       EXPECT_EQ(pic[16], 0);          // column 16, never written
       EXPECT_EQ(pic[4 * 18 + 3], 0);  // row 4, never written
     }},
    // Frame counts.
    {"no_frames_is_an_empty_movie",
     [] {
       TestMovie m = workedExample();
       // A movie with no frames at all still opens.
       m.frames.clear();
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       EXPECT_EQ(m->header().storedFrames, 0u);
       EXPECT_TRUE(d.frames.empty());
     }},
    {"frame_count_above_cap", [] { return exampleWith(format::kFramesOffset, 0x1000000); },
     rejected(ErrorKind::kTooLarge)},
    {"ring_frame_pushes_count_above_cap",
     [] {
       // The ring frame adds one stored frame to 0xFFFFFF, reaching 0x1000000, the count rejected
       // in the case above.
       Bytes b = exampleWith(format::kFramesOffset, 0xFFFFFF);
       base::writeLe32(&b[format::kFlagsOffset], format::kFlagRingFrame);
       return b;
     },
     rejected(ErrorKind::kTooLarge)},
    {"frame_tables_beyond_file", [] { return exampleWith(format::kFramesOffset, 1000); },
     rejected(ErrorKind::kTruncated)},
    // Frame rate.
    {"frame_rate_zero_is_10_fps", [] { return exampleWith(format::kFrameRateOffset, 0); },
     [](Result<Movie>& m, const Decoded&) {
       opened(m);
       // A rate of 0 means 10 frames a second, which is 10000 in the duration's units of 10
       // microseconds.
       EXPECT_EQ(m->header().frameDuration, 10000u);
     }},
    {"frame_rate_negative_is_10us_units",
     [] { return exampleWith(format::kFrameRateOffset, static_cast<uint32_t>(-6667)); },
     [](Result<Movie>& m, const Decoded&) {
       opened(m);
       // A negative rate is the duration itself: -6667 gives 6667, about 15 frames a second.
       EXPECT_EQ(m->header().frameDuration, 6667u);
     }},
    {"frame_rate_int_min", [] { return exampleWith(format::kFrameRateOffset, 0x80000000u); },
     [](Result<Movie>& m, const Decoded&) {
       opened(m);
       // The magnitude of INT_MIN, 2147483648, does not fit a signed 32-bit value, yet it is still
       // accepted as a duration.
       EXPECT_EQ(m->header().frameDuration, 2147483648u);
     }},
    {"frame_rate_largest_accepted", [] { return exampleWith(format::kFrameRateOffset, 21474836); },
     [](Result<Movie>& m, const Decoded&) {
       opened(m);
       // Positive rates are multiplied by 100: 21474836 gives 2147483600. 21474837 would give
       // 2147483700, above 2147483647, and is rejected in the next case.
       EXPECT_EQ(m->header().frameDuration, 2147483600u);
     }},
    {"frame_rate_above_cap", [] { return exampleWith(format::kFrameRateOffset, 21474837); },
     rejected(ErrorKind::kTooLarge)},
    // Flags.
    {"unknown_flag_bits_ignored", [] { return exampleWith(format::kFlagsOffset, 0xFFFFFFF8u); },
     [](Result<Movie>& m, const Decoded& d) {
       // 0xFFFFFFF8 leaves the lowest three flag bits clear, so no y scaling is chosen and the
       // other bits are ignored.
       opened(m);
       EXPECT_EQ(m->header().yScale, YScale::kNone);
       EXPECT_EQ(d.pictures(), 1);
     }},
    {"both_y_flags_mean_doubled",
     [] {
       return exampleWith(format::kFlagsOffset, format::kFlagYInterlaced | format::kFlagYDoubled);
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       EXPECT_EQ(m->header().yScale, YScale::kDoubled);
       // The header keeps the stored height; doubling is reported only through yScale.
       EXPECT_EQ(m->header().height, 4u);
       EXPECT_EQ(d.pictures(), 1);
     }},
    // Another audio codec: the track is skipped, the movie plays.
    {"bink_audio_track_skipped",
     [] {
       // The rate's codec bits name another codec, which is reported as kBinkRdft but not decoded.
       return withAudio({1, 2, 3, 4, 5, 6, 7, 8}, 0x48000000u | 22050).bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       plays(1)(m, d);
       EXPECT_EQ(m->header().audio[0].codec, AudioCodec::kBinkRdft);
       EXPECT_TRUE(d.audio[0].empty());
     }},
    // Tree block.
    {"tree_block_beyond_file", [] { return exampleWith(format::kTreesSizeOffset, 10000); },
     rejected(ErrorKind::kTruncated)},
    {"tree_size_field_absurd",
     [] { return exampleWith(format::treeSizeOffset(format::kTypeTree), 0xFFFFFFFF); },
     rejected(ErrorKind::kCorrupt)},
    {"tree_block_size_zero", [] { return exampleWith(format::kTreesSizeOffset, 0); },
     rejected(ErrorKind::kCorrupt)},
    // 8-bit trees.
    {"byte_tree_with_257_leaves", [] { return withTrees(wideByteTree(9)).bytes(); },
     rejected(ErrorKind::kCorrupt)},
    {"byte_tree_with_256_leaves", [] { return withTrees(wideByteTree(8)).bytes(); },
     [](Result<Movie>& m, const Decoded&) { opened(m); }},
    {"byte_tree_deeper_than_27", [] { return withTrees(deepByteTree(29)).bytes(); },
     rejected(ErrorKind::kCorrupt)},
    {"byte_tree_27_deep", [] { return withTrees(deepByteTree(28)).bytes(); },
     [](Result<Movie>& m, const Decoded&) { opened(m); }},
    {"audio_tree_deeper_than_27",
     [] {
       BitWriter w;
       w.bits("100");  // data, mono, 8-bit
       w.bit(1);
       for (int i = 0; i < 28; ++i) w.bit(1);
       return withAudio([&] {
                // The first four bytes give a decoded size of 4, little-endian.
                Bytes p = {4, 0, 0, 0};
                Bytes bits = w.bytes();
                p.insert(p.end(), bits.begin(), bits.end());
                // Zero padding keeps the data from ending before the depth limit is reached, so
                // the failure comes from the depth and not from truncation.
                p.resize(p.size() + 40, 0);
                return p;
              }())
           .bytes();
     },
     audioDropped()},
    // 16-bit trees.
    {"video_tree_larger_than_size_field",
     [] {
       TestMovie m = workedExample();
       // 24 is one less than the 25 at which the same tree is accepted in the next case.
       m.treeSizes[3] = 24;
       return m.bytes();
     },
     rejected(ErrorKind::kCorrupt)},
    {"video_tree_exactly_fits_size_field",
     [] {
       TestMovie m = workedExample();
       m.treeSizes[3] = 25;
       return m.bytes();
     },
     plays(1)},
    {"video_tree_nested_501_deep",
     [] { return combMovie(16, 4, std::vector<uint16_t>(502, kSolid7), "").bytes(); },
     rejected(ErrorKind::kCorrupt)},
    {"video_tree_nested_500_deep",
     [] { return combMovie(16, 4, std::vector<uint16_t>(501, kSolid7), "0000").bytes(); },
     plays(1)},
    // Cache slots no leaf refers to still exist and stay unreachable.
    {"escapes_matching_no_leaf",
     [] {
       // Neither leaf's value matches a cache slot, so the two leaves alone decide the blocks:
       // codes 0, 1, 0, 1 give colours 7, 9, 7, 9.
       return combMovie(16, 4, {kSolid7, format::typeSymbol(format::kSolid, 0, 9)}, "0101").bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       plays(1)(m, d);
       EXPECT_EQ(d.frames[0].picture[0], 7);
       EXPECT_EQ(d.frames[0].picture[4], 9);
     }},
    // Absent and single-leaf trees.
    {"all_video_trees_absent", [] { return withTrees({0x00}).bytes(); },
     rejected(ErrorKind::kCorrupt)},
    {"single_leaf_tree_takes_no_bits",
     [] { return combMovie(16, 4, {format::typeSymbol(format::kSolid, 63, 5)}, "1").bytes(); },
     [](Result<Movie>& m, const Decoded& d) {
       // A one-leaf tree decodes with no bits, so the "1" written is never read. Run 63 asks for
       // 64 blocks, more than the 4 the picture has.
       plays(1)(m, d);
       EXPECT_EQ(d.frames[0].picture[15], 5);
     }},
    // Codes that run past the end of the data; the reader never leaves its buffer.
    {"long_code_past_end_of_data",
     [] {
       std::vector<uint16_t> types;
       // 20 leaves give codes of up to 19 bits.
       for (int i = 0; i < 20; ++i) types.push_back(format::typeSymbol(format::kSolid, 0, i));
       TestMovie m = combMovie(16, 4, types, "");  // 32 one bits: a 19-bit code, then 13 bits
       // Replaces the video with exactly 32 one bits.
       m.frames[0].video = {0xFF, 0xFF, 0xFF, 0xFF};
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       EXPECT_EQ(d.pictures(), 0);
       expectDamage(d, 0, Part::kVideo, false);
     }},
    {"video_data_ends_early_next_frame_plays",
     [] {
       // 64 x 16 has 16 x 4 = 64 blocks, each needing a one-bit code, more than the video bytes
       // supply.
       TestMovie m = combMovie(64, 16, {kSolid7, format::typeSymbol(format::kSolid, 0, 9)},
                               "0101");  // 64 blocks, 32 bits
       TestFrame f;
       // 8 zero bytes give 64 bits, one code for each block of the second frame.
       f.video = Bytes(8, 0);
       m.frames.push_back(f);
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       ASSERT_EQ(d.frames.size(), 2u);
       expectDamage(d, 0, Part::kVideo, false);
       EXPECT_FALSE(d.frames[0].hasPicture);
       EXPECT_TRUE(d.frames[1].hasPicture);
       EXPECT_FALSE(d.frames[1].damage);
     }},
    {"frame_without_video_data",
     [] {
       TestMovie m = workedExample();
       m.frames[0].video.clear();
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       EXPECT_EQ(d.pictures(), 0);
       expectDamage(d, 0, Part::kVideo, false);
     }},
    // Frame sizes.
    {"frame_size_beyond_file",
     [] {
       TestMovie m = workedExample();
       // 0x1000 bytes is far more than the file holds, so reading stops after frame 0, which is
       // reported truncated with its layout broken.
       m.frames[0].sizeOverride = 0x1000;
       m.frames.push_back(m.frames[0]);
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       ASSERT_EQ(d.frames.size(), 1u);  // the movie ends with the frame the file ends in
       expectDamage(d, 0, Part::kVideo, true);
       EXPECT_EQ(d.frames[0].damage->kind, ErrorKind::kTruncated);
     }},
    {"frame_smaller_than_its_palette",
     [] {
       TestMovie m = workedExample();
       m.frames.push_back(m.frames[0]);
       // 4 bytes end inside the palette chunk. The size table locates each frame, so frame 1 is
       // still found.
       m.frames[0].sizeOverride = 4;
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       ASSERT_EQ(d.frames.size(), 2u);  // the next frame is read at its own offset
       expectDamage(d, 0, Part::kPalette, true);
     }},
    {"frame_size_far_beyond_file",
     [] {
       TestMovie m = workedExample();
       // A size near 2^32 must also be reported as plain truncation.
       m.frames[0].sizeOverride = 0xFFFFFFFC;
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       ASSERT_EQ(d.frames.size(), 1u);
       EXPECT_EQ(d.frames[0].damage->kind, ErrorKind::kTruncated);
     }},
    // Palette chunks.
    {"palette_longer_than_frame",
     [] {
       TestMovie m = workedExample();
       // A first length byte of 0xFF makes the palette chunk longer than the frame.
       m.frames[0].palette[0] = 0xFF;
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       expectDamage(d, 0, Part::kPalette, true);
       // The broken palette is not applied, so entry 10 stays black.
       EXPECT_EQ(d.frames[0].palette[10], (Rgb{0, 0, 0}));
     }},
    {"copy_source_past_256",
     [] {
       TestMovie m = workedExample();
       // 0x7F copies 64 entries starting at source 0xF0 (240), which would read up to entry 303.
       m.frames[0].palette = {0x01, 0x7F, 0xF0, 0x00};
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       expectDamage(d, 0, Part::kPalette, true);
     }},
    {"copy_ending_exactly_at_256",
     [] {
       TestMovie m = workedExample();
       // Keep 128 (0xFF), keep 126 (0xFD), then copy 2 from 254 (0x41, 0xFE): 128 + 126 + 2 = 256
       // entries, with the copy reading old entries 254 and 255.
       m.frames[0].palette = {0x02, 0xFF, 0xFD, 0x41, 0xFE, 0x00, 0x00, 0x00};
       return m.bytes();
     },
     plays(1)},
    {"commands_short_of_256_read_on_into_the_frame",
     [] {
       TestMovie m = workedExample();
       m.frames[0].palette = {0x01, 0x80, 0x80, 0x80};  // 3 entries, then the video bytes
       m.frames[0].video = {0xFF, 0xFF};                // KEEP 128 twice; as video: SOLID 11
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       plays(1)(m, d);
       // The same two bytes serve both as palette commands and as video, and as video they fill
       // block 0 with 11.
       EXPECT_EQ(d.frames[0].picture[0], 11);
     }},
    {"commands_never_reaching_256",
     [] {
       TestMovie m = workedExample();
       m.frames[0].palette = {0x01, 0x80, 0x80, 0x80};
       // The one video byte that follows is not enough to bring the commands to 256 entries.
       m.frames[0].video = {0x8d};
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       expectDamage(d, 0, Part::kPalette, true);
     }},
    // Audio chunks.
    {"audio_chunk_shorter_than_its_header",
     [] {
       TestMovie m = withAudio(packed8MonoPayload());
       // A chunk length of 2 is shorter than the chunk's own header.
       m.frames[0].audioLengthOverride[0] = 2;
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       expectDamage(d, 0, Part::kAudio, true);
     }},
    {"audio_chunk_longer_than_frame",
     [] {
       TestMovie m = withAudio(packed8MonoPayload());
       // A length of 1000 reaches past the end of the frame.
       m.frames[0].audioLengthOverride[0] = 1000;
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       expectDamage(d, 0, Part::kAudio, true);
     }},
    {"decoded_size_zero",
     [] {
       return withAudio({0, 0, 0, 0, 0x29, 0, 0x20}).bytes();
     },
     audioDropped()},
    {"decoded_size_above_16_MiB",
     [] {
       // A decoded size of 0x02000000 is 32 MiB, twice the 16 MiB cap.
       return withAudio({0, 0, 0, 2, 0x29, 0, 0x20}).bytes();
     },
     audioDropped()},
    {"decoded_size_not_whole_samples",
     [] {
       // 5 bytes is not a whole number of 2-byte samples on this 16-bit track.
       return withAudio({5, 0, 0, 0, 0x2D, 0x40, 0x01, 0x24, 0x68, 0}, kPacked16Mono).bytes();
     },
     audioDropped()},
    {"stereo_bit_disagrees_with_header",
     [] { return withAudio(packed8MonoPayload(), kPacked8Mono | 0x10000000).bytes(); },
     audioDropped()},
    {"decoded_size_above_header_hint",
     [] {
       TestMovie m = withAudio({0x00, 0x10, 0x00, 0x00, 0x29, 0x00, 0x20});  // 4096 samples
       // The header's hint of 4 bytes is exceeded, and decoding still yields all 4096 samples.
       m.audioSize[0] = 4;
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       plays(1)(m, d);
       ASSERT_EQ(d.audio[0].size(), 4096u);
       // The last sample is expected at 0x80 + 4095 = 4223, which a byte stores as 127.
       EXPECT_EQ(d.audio[0][4095], static_cast<uint8_t>(0x80 + 4095));
     }},
    {"packed_data_ends_early",
     [] {
       // 0x00, 0x01, 0, 0 declares 256 decoded bytes, but only two data bytes follow.
       return withAudio({0x00, 0x01, 0x00, 0x00, 0x2D, 0x00}).bytes();
     },
     audioDropped()},
    // Audio for a track the header does not have.
    {"audio_chunk_for_absent_track", [] { return withAudio(packed8MonoPayload(), 0).bytes(); },
     [](Result<Movie>& m, const Decoded& d) {
       // With a rate of 0 the track is absent, so its chunk is passed over without damage.
       plays(1)(m, d);
       EXPECT_TRUE(d.audio[0].empty());
     }},
    // Video bitstream.
    {"run_longer_than_blocks_left",
     [] { return combMovie(16, 4, {format::typeSymbol(format::kSolid, 63, 4)}, "0").bytes(); },
     [](Result<Movie>& m, const Decoded& d) {
       // Run 63 asks for 64 blocks when only 4 exist. The run stops at the last block, whose last
       // pixel, index 63, gets colour 4.
       plays(1)(m, d);
       EXPECT_EQ(d.frames[0].picture[63], 4);
     }},
    {"full_block_mode_bits_past_end",
     [] {
       TestMovie m = combMovie(80, 4, {format::typeSymbol(format::kFull, 0)},
                               "");  // 20 FULL blocks, 2 mode bits each
       // Under this signature FULL blocks carry mode bits, and 20 blocks need more bits than the
       // 32 zero bits given.
       m.signature = "SMK4";
       m.frames[0].video = {0, 0, 0, 0};
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       EXPECT_EQ(d.pictures(), 0);
       expectDamage(d, 0, Part::kVideo, false);
     }},
    // Blocks frame 0 leaves alone show index 0.
    {"first_frame_skips_blocks",
     [] {
       return combMovie(16, 4, {format::typeSymbol(format::kSkip, 0), kSolid7}, "0101").bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       plays(1)(m, d);
       // Pixel 0 lies in the skipped block, which frame 0 never wrote.
       EXPECT_EQ(d.frames[0].picture[0], 0);
       EXPECT_EQ(d.frames[0].picture[4], 7);
     }},
    // Bytes after the last frame.
    {"bytes_after_last_frame",
     [] {
       Bytes b = example();
       // Bytes after the last frame are never read as a frame.
       b.resize(b.size() + 100, 0xAB);
       return b;
     },
     [](Result<Movie>& m, const Decoded& d) {
       plays(1)(m, d);
       EXPECT_EQ(d.frames[0].picture[4], 11);
     }},
    // Ring frame.
    {"ring_frame_is_stored_after_the_others",
     [] {
       TestMovie m = workedExample();
       // Sets the ring-frame flag; the extra stored frame is counted only in storedFrames.
       m.flags = 1;
       m.frames.push_back(m.frames[0]);
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       plays(2)(m, d);
       EXPECT_EQ(m->header().frames, 1u);
       EXPECT_EQ(m->header().storedFrames, 2u);
     }},
    // Rewinding restores the black palette and the empty picture.
    {"rewind_restarts_with_initial_palette",
     [] {
       TestMovie m = workedExample();
       m.frames.push_back(m.frames[0]);
       // Frame 0 has no palette, so after the rewind it must show the initial black palette, even
       // though frame 1 had already set red.
       m.frames[0].palette.clear();
       return m.bytes();
     },
     [](Result<Movie>& m, const Decoded& d) {
       opened(m);
       ASSERT_EQ(d.frames.size(), 2u);
       EXPECT_EQ(d.frames[1].palette[10], (Rgb{0xFF, 0, 0}));
       ASSERT_TRUE(m->rewind().ok());
       const Frame* f = m->decodeNextFrame();
       ASSERT_NE(f, nullptr);
       EXPECT_EQ(f->index, 0u);
       EXPECT_EQ((*f->palette)[10], (Rgb{0, 0, 0}));
       // Frame 0 has no palette chunk, so no palette change is reported after the rewind.
       EXPECT_FALSE(f->paletteChanged);
     }},
    // Zero-bit codes: the work is bounded by the number of blocks.
    {"zero_bit_codes_fill_a_large_picture",
     [] { return combMovie(1024, 1024, {format::typeSymbol(format::kSolid, 0, 3)}, "0").bytes(); },
     [](Result<Movie>& m, const Decoded& d) {
       // 1024 x 1024 is 65536 blocks, each read with no bits from the one-leaf tree, so only the
       // block count bounds the loop.
       plays(1)(m, d);
       EXPECT_EQ(d.frames[0].picture.back(), 3);
     }},
};

class Robustness : public ::testing::TestWithParam<Case> {};

TEST_P(Robustness, ReaderSurvives) {
  // Each case builds fresh bytes with make() and opens them from memory.
  const Bytes bytes = GetParam().make();
  auto movie = Movie::openMemory(bytes);
  Decoded decoded;
  // Frames are decoded only after a successful open; otherwise check gets an empty Decoded.
  if (movie.ok()) decoded = decodeAll(*movie);
  GetParam().check(movie, decoded);
}

// The case name becomes the test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Classes, Robustness, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// What the library can do for the program: a missing or unreadable file, a file that
// shrinks while it plays, a movie without sound.
TEST(RobustnessProgram, MissingOrUnreadableFileIsAnIoError) {
  auto missing = Movie::open("/nonexistent/INTRO.SMK");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().kind, ErrorKind::kIo);
  auto directory = Movie::open(std::filesystem::temp_directory_path().string());
  // For a directory only the failure is required, not its kind.
  ASSERT_FALSE(directory.ok());
}

TEST(RobustnessProgram, FileShrinkingWhilePlayingEndsTheMovie) {
  TestMovie m = workedExample();
  m.frames.resize(4000, m.frames[0]);  // 64 KB of frames: more than any read buffer
  const Bytes bytes = m.bytes();
  const auto path = std::filesystem::temp_directory_path() / "smk_shrinking_test.smk";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  auto movie = Movie::open(path.string());
  ASSERT_TRUE(movie.ok());
  // The first frame is decoded before the file shrinks, so the cut is met during playback and not
  // at open.
  ASSERT_NE(movie->decodeNextFrame(), nullptr);
  // Cuts the file to a little over half its size, inside the frame data.
  std::filesystem::resize_file(path, bytes.size() / 2 + 7);
  uint32_t frames = 1;
  const Frame* last = nullptr;
  // Decodes until the reader returns null, counting the frames.
  while (const Frame* f = movie->decodeNextFrame()) {
    last = f;
    ++frames;
  }
  std::filesystem::remove(path);
  EXPECT_LT(frames, 4000u);
  ASSERT_NE(last, nullptr);
  // The frame the cut falls in has no picture and is reported truncated.
  EXPECT_FALSE(last->hasPicture);
  ASSERT_TRUE(last->damage);
  EXPECT_EQ(last->damage->kind, ErrorKind::kTruncated);
}

TEST(RobustnessProgram, MovieWithoutAudioGivesNoSamples) {
  auto movie = Movie::openMemory(example());
  ASSERT_TRUE(movie.ok());
  // No track of the worked example is present.
  for (const AudioTrack& t : movie->header().audio) EXPECT_FALSE(t.present());
  const Frame* f = movie->decodeNextFrame();
  ASSERT_NE(f, nullptr);
  for (const auto& samples : f->audio) EXPECT_TRUE(samples.empty());
}

// Inputs the fuzzer found: each must open or be rejected, and decode, without a fault. The
// folder comes with the first of them.
TEST(RobustnessProgram, FuzzFindingsStayFixed) {
  std::error_code none;
  // With the error_code overload, a missing folder sets `none` and yields no entries instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(SMK_REGRESSIONS_DIR, none)) {
    if (entry.path().extension() != ".smk") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto movie = Movie::openMemory(bytes);
    // Rejected inputs need nothing more; accepted ones are decoded twice, with a rewind after each
    // pass.
    if (!movie.ok()) continue;
    for (int pass = 0; pass < 2; ++pass) {
      decodeAll(*movie);
      ASSERT_TRUE(movie->rewind().ok());
    }
  }
}

}  // namespace
}  // namespace smk::test
