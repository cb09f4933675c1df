// The end of a movie whose sound outlasts its pictures: while the program waits for the sound
// to finish, the last picture is on the screen, and a click made then goes to the movie window
// and ends with it instead of pressing a button of the panel that comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "movie_facts.h"
#include "picture.h"
#include "playback_run.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFrames = 10;  // at 10 frames a second: a second of pictures
constexpr int kRate = 22050;
constexpr int kSoundSeconds = 3;

void append16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xFF)).put(char(v >> 8)); }
void append32(std::ofstream& out, uint32_t v) {
  append16(out, uint16_t(v & 0xFFFF));
  append16(out, uint16_t(v >> 16));
}

// A movie made here with our encoder: each frame a grey of its own, three seconds of silence.
std::string makeMovieWithLongSound(const scenario::Run& run) {
  std::ofstream frames(run.path("frames.rgb"), std::ios::binary);
  for (int f = 0; f < kFrames; ++f) {
    frames << std::string(size_t{kWidth} * kHeight * 3, char(40 + 20 * f));
  }
  frames.close();
  const uint32_t bytes = kRate * kSoundSeconds * 2;
  std::ofstream wav(run.path("sound.wav"), std::ios::binary);
  wav << "RIFF";
  append32(wav, 36 + bytes);
  wav << "WAVEfmt ";
  append32(wav, 16);
  append16(wav, 1);  // PCM, one channel of 16 bits
  append16(wav, 1);
  append32(wav, kRate);
  append32(wav, kRate * 2);
  append16(wav, 2);
  append16(wav, 16);
  wav << "data";
  append32(wav, bytes);
  wav << std::string(bytes, '\0');
  wav.close();
  const std::string movie = run.path("tail.smk");
  const std::string command = CHANNELS_SMKENC " -s 64x48 -r 10 -a '" + run.path("sound.wav") +
                              "' '" + movie + "' < '" + run.path("frames.rgb") + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return movie;
}

// Channel 1 plays the movie first; its second movie is an empty file, which cannot be played,
// so that the panel comes back as soon as the sound has finished.
struct SoundTailRun : scenario::PlaybackRun {
  explicit SoundTailRun(const std::string& movie)
      : PlaybackRun({{"ZOVA1A.SMK", movie}, {"ZOVA1B.SMK", ""}}) {}
};

const std::string kUntilLastFrame = "until frame " + std::to_string(kFrames - 1) + "\n";

TEST(SoundTail, TheLastPictureStaysOnTheScreenUntilTheSoundEnds) {
  scenario::Run maker;
  const std::string movie = makeMovieWithLongSound(maker);
  SoundTailRun run(movie);
  const scenario::Result result =
      run.go(scenario::channel(1) + kUntilLastFrame + run.shot("at-once.png") + "wait 1500\n" +
             run.shot("later.png") + "wait 5000\n" + run.shot("after.png") +
             scenario::clickQuit("640x480x32"));
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  const scenario::Picture last = scenario::referenceFrame(movie, kFrames - 1);
  const int x = (640 - kWidth) / 2;
  const int y = (480 - kHeight) / 2;
  for (const char* shot : {"at-once.png", "later.png"}) {
    EXPECT_EQ(scenario::difference(scenario::crop(run.screen(shot), x, y, kWidth, kHeight), last),
              "")
        << shot;
  }
  EXPECT_NE(
      scenario::difference(scenario::crop(run.screen("after.png"), x, y, kWidth, kHeight), last),
      "")
      << "the panel is back once the sound has ended";
}

TEST(SoundTail, AClickWhileTheSoundEndsPressesNoButtonOfThePanel) {
  scenario::Run maker;
  SoundTailRun run(makeMovieWithLongSound(maker));
  // QUIT clicked during the sound; the script then runs out while the program waits at the
  // panel, and ends the run with 2.
  const scenario::Result result = run.go(scenario::channel(1) + kUntilLastFrame +
                                         scenario::clickQuit("640x480x32") + "wait 5000\n");
  EXPECT_EQ(result.exitCode, 2) << result.stderrText;
  EXPECT_EQ(scenario::eventsOf<events::ScriptEnd>(result).size(), 1u);
  const auto opened = scenario::eventsOf<events::MovieOpen>(result);
  const auto closed = scenario::eventsOf<events::MovieClose>(result);
  ASSERT_EQ(opened.size(), 2u) << "the movie played, the second could not be opened";
  EXPECT_FALSE(opened[1].ok);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].samples, 66150u) << "all of the sound played";
}

}  // namespace
