// Movies whose sound is not the steady stream our encoder makes: damaged chunks, uneven and
// sparse chunks, sound that runs out early or carries a second up front. Every frame is shown
// exactly when it is due (headless, virtual clock) and every sample is played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/little_endian.h"
#include "movie_facts.h"
#include "playback_run.h"
#include "sound_movie.h"

namespace {

using scenario::SoundChunk;

const smk::enc::AudioFormat kFormat{.rate = 22050, .channels = 1, .bits = 16, .packed = true};
constexpr uint32_t kFrameSound = 1470;  // 22050 Hz at 15 frames a second

// Plays `chunks` as both movies of channel 1; the first movie as the log shows it.
scenario::Played playFirst(const std::vector<SoundChunk>& chunks, scenario::MovieFacts& facts) {
  scenario::PlaybackRun run({{"ZOVA1A.SMK", ""}, {"ZOVA1B.SMK", ""}});
  const std::vector<uint8_t> movie = scenario::soundMovie(kFormat, chunks);
  const std::string bytes(movie.begin(), movie.end());
  run.writeFile("disc/DATA/ZOVA1A.SMK", bytes);
  run.writeFile("disc/DATA/ZOVA1B.SMK", bytes);
  facts = scenario::readMovieFacts(run.path("disc/DATA/ZOVA1A.SMK"));
  const auto result =
      run.go(scenario::channel(1) + "wait 60000\n" + scenario::clickQuit("640x480x32"));
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  const auto movies = scenario::moviesIn(result);
  EXPECT_EQ(movies.size(), 2u);
  return movies.empty() ? scenario::Played{} : movies[0];
}

void expectEveryFrameOnTime(const scenario::Played& played, const scenario::MovieFacts& facts,
                            const std::string& what) {
  ASSERT_EQ(static_cast<int>(played.frames.size()), facts.frames) << what;
  for (int i = 0; i < facts.frames; ++i) {
    EXPECT_EQ(played.frames[i].index, i) << what;
    EXPECT_EQ(played.frames[i].t, i * facts.periodMicroseconds) << what << ", frame " << i;
  }
}

// A chunk that lost its data after the length it declares.
std::vector<uint8_t> tooShort(std::vector<uint8_t> chunk) {
  chunk.resize(4);
  return chunk;
}

// A chunk whose first Huffman tree never ends: all branches.
std::vector<uint8_t> badTree(std::vector<uint8_t> chunk) {
  chunk[4] |= 0xF8;  // after the data, channel and width flags: the tree's bits
  for (size_t i = 5; i < 40 && i < chunk.size(); ++i) chunk[i] = 0xFF;
  return chunk;
}

// A chunk that declares twice the sound its data holds.
std::vector<uint8_t> wrongSize(std::vector<uint8_t> chunk) {
  base::writeLe32(chunk.data(), 2 * base::readLe32(chunk.data()));
  return chunk;
}

TEST(SoundPlayback, DamagedSoundChunksAreSilenceAndTheMoviePlaysOn) {
  const std::vector<uint8_t> good = scenario::toneChunk(kFormat, kFrameSound);
  ASSERT_EQ(base::readLe32(good.data()), 2 * kFrameSound);
  std::vector<SoundChunk> chunks(12, good);
  chunks[3] = tooShort(good);
  chunks[6] = badTree(good);
  chunks[9] = wrongSize(good);
  scenario::MovieFacts facts;
  const scenario::Played played = playFirst(chunks, facts);
  expectEveryFrameOnTime(played, facts, "damaged chunks in frames 3, 6 and 9");
  // Nine good chunks, two lost ones as silence of their length, one of twice its length.
  EXPECT_EQ(played.samples, 13 * kFrameSound);
}

TEST(SoundPlayback, UnevenSparseOrEarlySoundNeverHoldsThePictureBack) {
  const auto tone = [](uint32_t frames) -> SoundChunk {
    return scenario::toneChunk(kFormat, frames);
  };
  const SoundChunk none;
  const SoundChunk f = tone(kFrameSound);
  const SoundChunk more = tone(kFrameSound * 4 / 3);
  const struct Case {
    const char* what;
    std::vector<SoundChunk> chunks;
  } cases[] = {
      {"uneven, less than the movie lasts",
       {tone(10), more, tone(10), tone(10), more, tone(10), tone(10), tone(10), more, tone(10),
        tone(10), tone(10)}},
      {"a second up front", {tone(22050), f, f, f, f, f, f, f, f, f, f, f}},
      {"sound that ends early", {f, f, f, none, none, none, none, none, none, none, none, none}},
      {"none in the middle frames", {f, f, f, f, none, none, none, none, none, f, f, f}},
      {"none in the first frames", {none, none, none, none, f, f, f, f, f, f, f, f}},
  };
  for (const Case& c : cases) {
    long long samples = 0;
    for (const SoundChunk& chunk : c.chunks)
      if (chunk) samples += base::readLe32(chunk->data()) / 2;
    scenario::MovieFacts facts;
    const scenario::Played played = playFirst(c.chunks, facts);
    expectEveryFrameOnTime(played, facts, c.what);
    EXPECT_EQ(played.samples, samples) << c.what;
  }
}

}  // namespace
