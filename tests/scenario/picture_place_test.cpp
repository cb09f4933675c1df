// Where a movie's pictures land on the screen, headless: every frame draws exactly what the
// decoder says the frame changed, at the movie's place; a movie whose width is not a multiple
// of 4 sits inside a buffer whose rows are, and a repaint draws its whole picture at the
// top-left corner.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "made_movie.h"
#include "movie_facts.h"
#include "playback_run.h"
#include "smk/movie.h"

namespace {

using scenario::channel;
using scenario::clickQuit;
using scenario::demoMovie;
using scenario::moviesIn;
using scenario::PlaybackRun;
using Rects = std::vector<std::array<int, 4>>;

// The screen rectangles of each frame, from the decoder's own account of what changed: the
// whole picture for the first frame and a frame with a palette. The movie sits centred in a
// buffer whose rows are a multiple of 4 pixels, the buffer centred on the screen; doubled and
// interlaced movies take two screen rows for a coded one.
std::vector<Rects> decodersRects(const std::string& movie, int screenWidth, int screenHeight) {
  auto opened = smk::Movie::open(movie);
  EXPECT_TRUE(opened) << movie;
  if (!opened) return {};
  const smk::Header& header = opened->header();
  const int rows = header.yScale == smk::YScale::kNone ? 1 : 2;
  const int width = static_cast<int>(header.width);
  const int height = static_cast<int>(header.height) * rows;
  const int bufferWidth = (width + 3) / 4 * 4;
  const int x = (screenWidth - bufferWidth) / 2 + (bufferWidth - width) / 2;
  const int y = (screenHeight - height) / 2;
  std::vector<Rects> frames;
  while (frames.size() < header.frames) {
    const smk::Frame* frame = opened->decodeNextFrame();
    EXPECT_TRUE(frame && frame->hasPicture) << movie << " frame " << frames.size();
    if (!frame || !frame->hasPicture) break;
    Rects rects;
    if (frames.empty() || frame->paletteChanged) {
      rects.push_back({x, y, width, height});
    } else {
      for (const smk::Rect& r : frame->rects) {
        rects.push_back({x + static_cast<int>(r.x), y + rows * static_cast<int>(r.y),
                         static_cast<int>(r.width), rows * static_cast<int>(r.height)});
      }
    }
    frames.push_back(rects);
  }
  return frames;
}

TEST(PicturePlace, EachFrameDrawsTheRectanglesTheDecoderSaysItChanged) {
  scenario::Run maker;
  const std::string narrow = maker.path("narrow.smk");
  scenario::makeTestMovie(narrow, "318x240", 12, 10);
  const struct {
    std::string movie;
    const char* screen;
    int width, height;
  } cases[] = {
      {demoMovie("ZOVA3B.SMK"), "640x480x32", 640, 480},  // interlaced, moving balls
      {demoMovie("ZOVA3A.SMK"), "800x600x32", 800, 600},  // doubled
      {demoMovie("ZOVA2B.SMK"), "640x480x32", 640, 480},  // its palette changes; a ring frame
      {demoMovie("ZOVA4A.SMK"), "640x480x32", 640, 480},  // larger than the screen
      {narrow, "640x480x32", 640, 480},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.movie + " on " + c.screen);
    // The second movie cannot be played: the channel ends after the first.
    PlaybackRun run({{"ZOVA1A.SMK", c.movie}, {"ZOVA1B.SMK", ""}});
    const auto result =
        run.go(channel(1, c.width, c.height) + "wait 60000\n" + clickQuit(c.screen), c.screen);
    EXPECT_EQ(result.exitCode, 0) << result.stderrText;
    const auto movies = moviesIn(result);
    ASSERT_FALSE(movies.empty());
    const std::vector<Rects> expected = decodersRects(c.movie, c.width, c.height);
    ASSERT_EQ(movies[0].frames.size(), expected.size());
    size_t i = 0;
    while (i < expected.size() && movies[0].frames[i].rects == expected[i]) ++i;
    if (i < expected.size()) {
      EXPECT_EQ(movies[0].frames[i].rects, expected[i]) << "frame " << i << ", the first wrong";
    }
  }
}

TEST(PicturePlace, AMovieWhoseWidthIsNoMultipleOfFour) {
  // 318 pixels wide in a buffer of 320: one column of the buffer on each side of the picture.
  scenario::Run maker;
  const std::string movie = maker.path("narrow.smk");
  scenario::makeTestMovie(movie, "318x240", 12, 10);
  PlaybackRun run({{"ZOVA1A.SMK", movie}, {"ZOVA1B.SMK", movie}});
  const auto result =
      run.go(channel(1) + "until frame 2\n" + run.shot("centred.png") + "screen 800x600\nwait 1\n" +
             run.shot("repainted.png") + "key Escape\nwait 1000\n" + clickQuit("640x480x32"));
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  const scenario::Picture frame = scenario::referenceFrame(movie, 2);

  // The frames: the buffer centred at x = 160, the picture one column into it.
  EXPECT_EQ(
      scenario::difference(scenario::crop(run.screen("centred.png"), 161, 120, 318, 240), frame),
      "");
  // The repaint after the change of screen: the buffer's first 318 columns at the top-left
  // corner, so the picture from x = 1 on without its last column, and nothing beyond.
  const scenario::Picture repainted = run.screen("repainted.png");
  EXPECT_EQ(scenario::difference(scenario::crop(repainted, 1, 0, 317, 240),
                                 scenario::crop(frame, 0, 0, 317, 240)),
            "");
  EXPECT_EQ(scenario::difference(scenario::crop(repainted, 318, 0, 2, 240),
                                 scenario::Picture{2, 240, std::vector<uint32_t>(2 * 240, 0)}),
            "")
      << "the screen beside the repainted picture stays black";
}

}  // namespace
