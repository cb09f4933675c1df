/*
 * Supports headless playback scenarios. PlaybackRun writes a registry file and copies movies into
 * a disc folder, which go maps to drive E:, and channel turns a button number into a click on the
 * centred 640x480 panel. moviesIn groups the run's logged events into one Played per opened movie.
 * expectPlayedWhole checks a Played against what smkdec reports for the source movie.
 */
#include "playback_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "movie_facts.h"

namespace scenario {

namespace fs = std::filesystem;

std::string demoMovie(const std::string& name) {
  return std::string(CHANNELS_DEMO_DIR) + "/disc/DATA/" + name;
}

std::string channel(int channel, int screenWidth, int screenHeight) {
  // Odd channels are in the left column at x 285, even ones at 355; channels 1 and 2 are on the
  // top row at y 170, 3 and 4 at 240. Channel 3 on 800x600 clicks (80 + 285, 60 + 240) = (365,
  // 300).
  const int x = (screenWidth - 640) / 2 + (channel % 2 == 1 ? 285 : 355);
  const int y = (screenHeight - 480) / 2 + (channel <= 2 ? 170 : 240);
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::vector<Played> moviesIn(const Result& result) {
  std::vector<Played> movies;
  for (const events::Event& event : eventsIn(result)) {
    if (const auto* open = std::get_if<events::MovieOpen>(&event)) {
      // samples starts at -1, so a movie that was never closed can be told from one that played no
      // sound.
      movies.push_back({open->path, open->ok, {}, -1});
    } else if (movies.empty()) {
      continue;
    } else if (const auto* close = std::get_if<events::MovieClose>(&event)) {
      movies.back().samples = static_cast<long long>(close->samples);
    } else if (const auto* frame = std::get_if<events::Frame>(&event)) {
      Frame f{static_cast<int>(frame->index), {}, frame->t};
      for (const events::ScreenRect& r : frame->rects)
        f.rects.push_back({r.x, r.y, r.width, r.height});
      movies.back().frames.push_back(f);
    }
  }
  return movies;
}

PlaybackRun::PlaybackRun(const std::map<std::string, std::string>& movies) {
  writeFile("registry.reg",
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS]\n"
            "\"GOODIES\"=\"E:\\\\EXTRAS\"\n\n"
            "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\Windows]\n"
            "\"Last Color Depth\"=dword:00000020\n");
  fs::create_directories(path("disc/DATA"));
  for (const auto& [name, source] : movies) {
    if (source.empty()) {
      writeFile("disc/DATA/" + name, "");
    } else {
      fs::copy_file(source, path("disc/DATA/" + name));
    }
  }
}

// Channel n's files are ZOVAnA.SMK and ZOVAnB.SMK, both copied from the demo disc.
std::map<std::string, std::string> PlaybackRun::demoChannel(int n) {
  const std::string a = "ZOVA" + std::to_string(n) + "A.SMK";
  const std::string b = "ZOVA" + std::to_string(n) + "B.SMK";
  return {{a, demoMovie(a)}, {b, demoMovie(b)}};
}

Result PlaybackRun::go(const std::string& script, const std::string& screen) const {
  return start(script, screen, {{"CHANNELS_DRIVES", "E:=" + path("disc")}});
}

void expectPlayedWhole(const Played& played, const std::string& movie) {
  const MovieFacts facts = readMovieFacts(movie);
  EXPECT_TRUE(played.opened) << played.path;
  // On a count mismatch ASSERT returns here, so the loop never indexes past the frames.
  ASSERT_EQ(static_cast<int>(played.frames.size()), facts.frames) << played.path;
  for (int i = 0; i < facts.frames; ++i) {
    EXPECT_EQ(played.frames[i].index, i) << played.path;
    // Frame i must be due i periods after the start: with a 66670 microsecond period, frame 3
    // falls at 200010.
    EXPECT_EQ(played.frames[i].t, i * facts.periodMicroseconds) << played.path << " frame " << i;
  }
  EXPECT_EQ(played.samples, facts.samples) << played.path;
}

}  // namespace scenario
