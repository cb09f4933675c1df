// A channel's movies end to end, headless on the virtual clock: the order of the two movies,
// what interrupts them, movies that cannot be played, where the pictures go on the screen and
// that they are exactly the pictures the movie holds, shown exactly when they are due, with
// all their sound.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "made_movie.h"
#include "movie_facts.h"
#include "playback_run.h"

namespace {

namespace fs = std::filesystem;
using scenario::channel;
using scenario::clickQuit;
using scenario::demoMovie;
using scenario::eventsOf;
using scenario::expectPlayedWhole;
using scenario::Frame;
using scenario::moviesIn;
using scenario::PlaybackRun;
using scenario::Played;

TEST(Playback, AChannelPlaysItsTwoMoviesInOrderAndThePanelComesBack) {
  PlaybackRun run(PlaybackRun::demoChannel(3));
  const auto result = run.go(run.shot("before.png") + channel(3) + "wait 60000\n" +
                             run.shot("after.png") + clickQuit("640x480x32"));
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  const auto movies = moviesIn(result);
  ASSERT_EQ(movies.size(), 2u);
  EXPECT_EQ(movies[0].path, "E:\\DATA\\ZOVA3A.SMK");
  EXPECT_EQ(movies[1].path, "E:\\DATA\\ZOVA3B.SMK");
  expectPlayedWhole(movies[0], demoMovie("ZOVA3A.SMK"));
  expectPlayedWhole(movies[1], demoMovie("ZOVA3B.SMK"));

  int movieWindows = 0;
  for (const events::Window& w : eventsOf<events::Window>(result))
    movieWindows += w.className == "KulvoMovie";
  EXPECT_EQ(movieWindows, 2) << "one movie window, created and destroyed";
  EXPECT_EQ(scenario::difference(run.screen("after.png"), run.screen("before.png")), "");
}

struct InputCase {
  const char* input;  // script line
  bool interrupts;
};

TEST(Playback, ACharacterKeyOrALeftClickEndsTheChannelOtherInputDoesNot) {
  const InputCase cases[] = {
      {"key Escape", true},    {"key Return", true},    {"key Space", true},
      {"key BackSpace", true}, {"key Tab", true},       {"key q", true},
      {"key 7", true},         {"click 20 20", true},   {"key Left", false},
      {"key F1", false},       {"key Shift", false},    {"altkey x", false},
      {"rclick 20 20", false}, {"mclick 20 20", false},
  };
  const scenario::MovieFacts facts = scenario::readMovieFacts(demoMovie("ZOVA1A.SMK"));
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.input);
    PlaybackRun run(PlaybackRun::demoChannel(1));
    const auto result = run.go(channel(1) + "until frame 5\n" + c.input + "\nwait 60000\n" +
                               clickQuit("640x480x32"));
    EXPECT_EQ(result.exitCode, 0) << result.stderrText;
    const auto movies = moviesIn(result);
    if (c.interrupts) {
      ASSERT_EQ(movies.size(), 1u) << "the second movie never opens";
      EXPECT_GE(movies[0].frames.size(), 6u);
      EXPECT_LT(movies[0].frames.size(), 10u);
      // Its sound stops with it: what was played is the sound of the time it ran, not the
      // second of sound queued ahead.
      const long long ran = movies[0].frames.back().t;
      EXPECT_EQ(movies[0].samples, ran * facts.rate / 1000000) << "after " << ran << " us";
    } else {
      ASSERT_EQ(movies.size(), 2u);
      expectPlayedWhole(movies[0], demoMovie("ZOVA1A.SMK"));
      expectPlayedWhole(movies[1], demoMovie("ZOVA1B.SMK"));
    }
  }
}

TEST(Playback, AKeyInTheSecondMovieEndsIt) {
  PlaybackRun run(PlaybackRun::demoChannel(1));
  const scenario::MovieFacts first = scenario::readMovieFacts(demoMovie("ZOVA1A.SMK"));
  // Past the first movie and the end of its sound, into the second one.
  const long long firstMs = first.frames * first.periodMicroseconds / 1000 + 2000;
  const auto result = run.go(channel(1) + "wait " + std::to_string(firstMs) +
                             "\nuntil frame 3\nkey Escape\nwait 60000\n" + clickQuit("640x480x32"));
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  const auto movies = moviesIn(result);
  ASSERT_EQ(movies.size(), 2u);
  expectPlayedWhole(movies[0], demoMovie("ZOVA1A.SMK"));
  EXPECT_LT(movies[1].frames.size(), static_cast<size_t>(first.frames));
  EXPECT_GE(movies[1].frames.size(), 4u);
}

TEST(Playback, TheMovieWindowGetsEveryClickEvenBesideIt) {
  // The screen grows under the movie, and its window keeps its size; a click beside it goes to
  // it all the same, as it holds the mouse capture: the movie ends, and the panel under it
  // hears nothing of it.
  PlaybackRun run(PlaybackRun::demoChannel(1));
  const auto result =
      run.go(run.shot("panel.png") + channel(1) +
             "until frame 3\nscreen 800x600\nuntil frame 5\nclick 720 540\nwait 60000\n" +
             run.shot("after.png") + clickQuit("640x480x32"));
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  const auto movies = moviesIn(result);
  ASSERT_EQ(movies.size(), 1u) << "the second movie never opens";
  EXPECT_LT(movies[0].frames.size(), 10u);
  EXPECT_TRUE(eventsOf<events::MsgBox>(result).empty());
  EXPECT_EQ(scenario::difference(scenario::crop(run.screen("after.png"), 0, 0, 640, 480),
                                 run.screen("panel.png")),
            "")
      << "no button pressed";
}

TEST(Playback, MoviesThatCannotBePlayedEndCleanly) {
  // The first movie is empty: it cannot be opened, and the second one plays.
  {
    PlaybackRun run({{"ZOVA2A.SMK", ""}, {"ZOVA2B.SMK", demoMovie("ZOVA2B.SMK")}});
    const auto result = run.go(channel(2) + "wait 60000\n" + clickQuit("640x480x32"));
    EXPECT_EQ(result.exitCode, 0) << result.stderrText;
    const auto movies = moviesIn(result);
    ASSERT_EQ(movies.size(), 2u);
    EXPECT_FALSE(movies[0].opened);
    expectPlayedWhole(movies[1], demoMovie("ZOVA2B.SMK"));
  }
  // The first is cut off in the middle: what is there plays, then the second, which is no
  // movie at all, is refused.
  {
    PlaybackRun run({{"ZOVA2A.SMK", demoMovie("ZOVA2A.SMK")}, {"ZOVA2B.SMK", ""}});
    const std::string cut = run.path("disc/DATA/ZOVA2A.SMK");
    fs::resize_file(cut, fs::file_size(cut) / 2);
    run.writeFile("disc/DATA/ZOVA2B.SMK", "SMK2 and then nothing a movie would hold");
    const auto result = run.go(channel(2) + "wait 60000\n" + clickQuit("640x480x32"));
    EXPECT_EQ(result.exitCode, 0) << result.stderrText;
    const auto movies = moviesIn(result);
    ASSERT_EQ(movies.size(), 2u);
    EXPECT_TRUE(movies[0].opened);
    EXPECT_GT(movies[0].frames.size(), 0u);
    EXPECT_LT(movies[0].frames.size(), 120u);
    EXPECT_FALSE(movies[1].opened);
  }
}

TEST(Playback, ATruncatedSampleMovieEndsCleanly) {
  const std::string earth =
      std::string(CHANNELS_SOURCE_DIR) + "/../shared/samples/files/onyx_EARTH.SMK";
  if (!fs::exists(earth)) GTEST_SKIP() << "no sample movies beside the checkout";
  PlaybackRun run({{"ZOVA4A.SMK", earth}, {"ZOVA4B.SMK", earth}});
  const auto result = run.go(channel(4) + "wait 120000\n" + clickQuit("640x480x32"));
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  EXPECT_EQ(moviesIn(result).size(), 2u);
}

TEST(Playback, AOneFrameMovieShowsItsFrameOnce) {
  scenario::Run maker;
  const std::string movie = maker.path("one.smk");
  scenario::makeTestMovie(movie, "64x48", 1, 10);
  PlaybackRun run({{"ZOVA1A.SMK", movie}, {"ZOVA1B.SMK", movie}});
  const auto result = run.go(channel(1) + "wait 10000\n" + clickQuit("640x480x32"));
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  const auto movies = moviesIn(result);
  ASSERT_EQ(movies.size(), 2u);
  for (const Played& played : movies) {
    ASSERT_EQ(played.frames.size(), 1u);
    EXPECT_EQ(played.frames[0].index, 0);
    EXPECT_EQ(played.frames[0].t, 0);
  }
}

TEST(Playback, SoundThatOutlastsThePicturesIsPlayedToTheEnd) {
  // Half a second of pictures and three seconds of sound: more than two seconds of it are
  // still to play when the last picture is shown.
  scenario::Run maker;
  const std::string movie = maker.path("long.smk");
  scenario::makeTestMovie(movie, "64x48", 5, 10, 3.0);
  PlaybackRun run({{"ZOVA1A.SMK", movie}, {"ZOVA1B.SMK", movie}});
  const auto result = run.go(channel(1) + "wait 20000\n" + clickQuit("640x480x32"));
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  const auto movies = moviesIn(result);
  ASSERT_EQ(movies.size(), 2u);
  expectPlayedWhole(movies[0], movie);
  expectPlayedWhole(movies[1], movie);
}

struct PlaceCase {
  const char* screen;
  int width, height;
  const char* movie;
  int x, y;  // where the movie's top-left lands
};

TEST(Playback, PicturesAreCentredOnTheScreen) {
  const PlaceCase cases[] = {
      {"640x480x32", 640, 480, "ZOVA1A.SMK", 160, 120},  // 320 x 240
      {"800x600x32", 800, 600, "ZOVA1A.SMK", 240, 180},
      {"640x480x32", 640, 480, "ZOVA4A.SMK", -80, -60},  // larger than the screen
      {"319x240x32", 319, 240, "ZOVA1A.SMK", 0, 0},      // one pixel wider than the screen
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.movie);
    PlaybackRun run({{"ZOVA1A.SMK", demoMovie(c.movie)}, {"ZOVA1B.SMK", demoMovie(c.movie)}});
    const auto result = run.go(channel(1, c.width, c.height) + "until frame 1\nkey Escape\n" +
                                   "wait 1000\n" + clickQuit(c.screen),
                               c.screen);
    EXPECT_EQ(result.exitCode, 0) << result.stderrText;
    const auto movies = moviesIn(result);
    ASSERT_FALSE(movies.empty());
    ASSERT_FALSE(movies[0].frames.empty());
    const scenario::MovieFacts facts = scenario::readMovieFacts(demoMovie(c.movie));
    const std::array<int, 4> whole = {c.x, c.y, facts.width, facts.height};
    ASSERT_EQ(movies[0].frames[0].rects.size(), 1u);
    EXPECT_EQ(movies[0].frames[0].rects[0], whole);
  }
}

TEST(Playback, AChangeOfScreenSizeRecentresTheFollowingFrames) {
  PlaybackRun run(PlaybackRun::demoChannel(1));
  const auto result =
      run.go(channel(1) + "until frame 3\nscreen 800x600\nuntil frame 4\n" + run.shot("moved.png") +
             "key Escape\nwait 1000\n" + clickQuit("640x480x32"));  // the panel keeps its layout
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  const auto movies = moviesIn(result);
  ASSERT_EQ(movies.size(), 1u);
  ASSERT_GE(movies[0].frames.size(), 5u);
  for (const Frame& f : movies[0].frames) {
    const int x = f.index <= 3 ? 160 : 240;
    const int y = f.index <= 3 ? 120 : 180;
    for (const auto& r : f.rects) {
      EXPECT_TRUE(r[0] >= x && r[1] >= y && r[0] + r[2] <= x + 320 && r[1] + r[3] <= y + 240)
          << "frame " << f.index << " rectangle at " << r[0] << "," << r[1];
    }
  }
  // The repaint after the change draws the whole current picture at the top-left corner.
  const scenario::Picture screen = run.screen("moved.png");
  EXPECT_EQ(scenario::difference(scenario::crop(screen, 0, 0, 320, 240),
                                 scenario::referenceFrame(demoMovie("ZOVA1A.SMK"), 3)),
            "");
}

TEST(Playback, TheScreenShowsExactlyTheMoviesPictures) {
  // Plain, Y-doubled and Y-interlaced movies, smaller than the screen and as large; and on a
  // palette display, a movie whose palette changes as it plays.
  const struct {
    int channel;
    bool second;
    std::vector<int> frames;
    const char* screen = "640x480x32";
  } cases[] = {{1, false, {0, 7, 40}},
               {2, true, {3, 60}},
               {3, false, {2, 30}},
               {3, true, {5, 50}},
               {2, true, {3, 60}, "640x480x8p"}};
  for (const auto& c : cases) {
    const std::string name = "ZOVA" + std::to_string(c.channel) + (c.second ? "B" : "A") + ".SMK";
    SCOPED_TRACE(name + " on " + c.screen);
    // The movie under test is played first, whichever it is.
    PlaybackRun run({{"ZOVA1A.SMK", demoMovie(name)}, {"ZOVA1B.SMK", demoMovie(name)}});
    std::string script = channel(1);
    for (int f : c.frames) {
      script += "until frame " + std::to_string(f) + "\n" + run.shot(std::to_string(f) + ".png");
    }
    const auto result = run.go(script + "key Escape\nwait 1000\n" + clickQuit(c.screen), c.screen);
    EXPECT_EQ(result.exitCode, 0) << result.stderrText;
    const scenario::MovieFacts facts = scenario::readMovieFacts(demoMovie(name));
    const int x = (640 - facts.width) / 2;
    const int y = (480 - facts.height) / 2;
    for (int f : c.frames) {
      const scenario::Picture screen = run.screen(std::to_string(f) + ".png");
      EXPECT_EQ(scenario::difference(scenario::crop(screen, x, y, facts.width, facts.height),
                                     scenario::referenceFrame(demoMovie(name), f)),
                "")
          << "frame " << f;
    }
  }
}

TEST(Playback, APaletteDisplayPlaysTheChannel) {
  PlaybackRun run(PlaybackRun::demoChannel(2));
  const auto result = run.go(channel(2) + "wait 60000\n" + clickQuit("640x480x8p"), "640x480x8p");
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  const auto movies = moviesIn(result);
  ASSERT_EQ(movies.size(), 2u);
  expectPlayedWhole(movies[0], demoMovie("ZOVA2A.SMK"));
  expectPlayedWhole(movies[1], demoMovie("ZOVA2B.SMK"));
}

TEST(Playback, TheDiscIsFoundWithoutADriveMap) {
  for (const bool throughPrefix : {false, true}) {
    SCOPED_TRACE(throughPrefix ? "the Wine prefix's E:" : "a disc in the mount table");
    PlaybackRun run({});
    // The demo channel in lower-case names, as discs are often mounted, in a folder whose
    // name the mount table writes with an escape.
    fs::create_directories(run.path("mounted disc/data"));
    for (const char* name : {"ZOVA1A.SMK", "ZOVA1B.SMK"}) {
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      fs::copy_file(demoMovie(name), run.path("mounted disc/data/" + lower));
    }
    std::map<std::string, std::string> settings;
    if (throughPrefix) {
      fs::create_directories(run.path("prefix/dosdevices"));
      fs::create_directory_symlink("../../mounted disc", run.path("prefix/dosdevices/e:"));
      settings["WINEPREFIX"] = run.path("prefix");
    } else {
      run.writeFile("mounts", "/dev/sda1 / ext4 rw 0 0\n/dev/sr0 " + run.path("mounted\\040disc") +
                                  " iso9660 ro,nosuid 0 0\n");
      settings["CHANNELS_MOUNTS"] = run.path("mounts");
    }
    const auto result =
        run.start(channel(1) + "wait 60000\n" + clickQuit("640x480x32"), "640x480x32", settings);
    EXPECT_EQ(result.exitCode, 0) << result.stderrText;
    EXPECT_EQ(eventsOf<events::MsgBox>(result).size(), 0u) << "no prompt for the disc";
    const auto movies = moviesIn(result);
    ASSERT_EQ(movies.size(), 2u);
    expectPlayedWhole(movies[0], demoMovie("ZOVA1A.SMK"));
    expectPlayedWhole(movies[1], demoMovie("ZOVA1B.SMK"));
  }
}

// Reads a named pipe from its first writer to its end.
void drain(const std::string& fifo) {
  const int fd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
  char buffer[4096];
  while (fd >= 0 && read(fd, buffer, sizeof buffer) > 0) {
  }
  if (fd >= 0) close(fd);
}

TEST(Playback, AMovieCutShortWhilePlayingEndsCleanly) {
  struct CutCase {
    const char* what;
    std::function<void(const std::string&)> cut;
    bool playsWhole;
  };
  const CutCase cases[] = {
      {"cut to a quarter", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 4); },
       false},
      {"overwritten by a shorter file",
       [](const std::string& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "SMK2"; },
       false},
      // The open file stays readable, as on any Unix file system.
      {"deleted", [](const std::string& f) { fs::remove(f); }, true},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlaybackRun run(PlaybackRun::demoChannel(1));
    // The program writes its screenshots into two pipes: when it has written the first, frame
    // 5 is on the screen; it cannot go on past the second until the file has been cut.
    const std::string reached = run.path("reached.png");
    const std::string resume = run.path("resume.png");
    ASSERT_EQ(mkfifo(reached.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(resume.c_str(), 0600), 0);
    std::atomic<bool> done = false;
    std::thread cutter([&] {
      drain(reached);
      c.cut(run.path("disc/DATA/ZOVA1A.SMK"));
      drain(resume);
      done = true;
    });
    const auto result =
        run.go(channel(1) + "until frame 5\nscreenshot " + reached + "\nscreenshot " + resume +
               "\nwait 60000\n" + clickQuit("640x480x32"));
    // Should the program never have reached the pipes, let the cutter through them.
    while (!done) {
      for (const std::string& fifo : {reached, resume}) {
        const int fd = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    cutter.join();

    EXPECT_EQ(result.exitCode, 0) << "the panel comes back; " << result.stderrText;
    const auto movies = moviesIn(result);
    ASSERT_EQ(movies.size(), 2u);
    if (c.playsWhole) {
      expectPlayedWhole(movies[0], demoMovie("ZOVA1A.SMK"));
    } else {
      const scenario::MovieFacts facts = scenario::readMovieFacts(demoMovie("ZOVA1A.SMK"));
      EXPECT_GE(movies[0].frames.size(), 6u);
      EXPECT_LT(movies[0].frames.size(), static_cast<size_t>(facts.frames));
      EXPECT_GE(movies[0].samples, 0) << "the movie was closed";
    }
    expectPlayedWhole(movies[1], demoMovie("ZOVA1B.SMK"));
  }
}

}  // namespace
