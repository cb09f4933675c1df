// The demo disc as an image file, with no mounting: drive E: mapped to disc.iso (the demo
// target writes it), to the same disc in the layouts of CD ripping programs (a cue sheet, bare
// raw sectors, CloneCD, Alcohol 120%, Nero), or through a Wine prefix's dosdevices link, plays
// every channel exactly as the folder does; an image cut short ends the movie it cuts, and the
// panel comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <variant>

#include "scenario_run.h"

namespace {

namespace fs = std::filesystem;
using scenario::clickQuit;

const std::string kDemoDisc = std::string(CHANNELS_DEMO_DIR) + "/disc";
const std::string kDemoImage = std::string(CHANNELS_DEMO_DIR) + "/disc.iso";

std::string channel(int n) {
  return "click " + std::to_string(n % 2 == 1 ? 285 : 355) + " " + (n <= 2 ? "170" : "240") + "\n";
}

struct ImageRun : scenario::Run {
  ImageRun() {
    writeFile("registry.reg",
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS]\n"
              "\"GOODIES\"=\"E:\\\\EXTRAS\"\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\Windows]\n"
              "\"Last Color Depth\"=dword:00000020\n");
  }
  // Channel n played to its end, then QUIT.
  scenario::Result play(int n, const std::map<std::string, std::string>& settings) const {
    return start(channel(n) + "wait 120000\n" + clickQuit("640x480x32"), "640x480x32", settings);
  }
};

// What the log says of the movies: their opening and closing, and every frame drawn.
std::vector<events::Event> movieEvents(const scenario::Result& result) {
  std::vector<events::Event> played;
  for (events::Event& event : scenario::eventsIn(result)) {
    if (std::holds_alternative<events::MovieOpen>(event) ||
        std::holds_alternative<events::MovieClose>(event) ||
        std::holds_alternative<events::Frame>(event))
      played.push_back(std::move(event));
  }
  return played;
}

template <typename T>
size_t count(std::span<const events::Event> played) {
  return std::count_if(played.begin(), played.end(),
                       [](const events::Event& e) { return std::holds_alternative<T>(e); });
}

// The movies opened, or (`ok` false) that failed to open.
size_t opened(std::span<const events::Event> played, bool ok) {
  return std::count_if(played.begin(), played.end(), [&](const events::Event& e) {
    const auto* open = std::get_if<events::MovieOpen>(&e);
    return open && open->ok == ok;
  });
}

// The frames drawn of the first movie.
size_t firstMovieFrames(const std::vector<events::Event>& played) {
  const auto close = std::find_if(played.begin(), played.end(), [](const events::Event& e) {
    return std::holds_alternative<events::MovieClose>(e);
  });
  return count<events::Frame>({played.begin(), close});
}

TEST(DiscImage, EveryChannelPlaysFromTheDemoImageAsFromTheFolder) {
  ImageRun run;
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("channel " + std::to_string(n));
    const auto folder = run.play(n, {{"CHANNELS_DRIVES", "E:=" + kDemoDisc}});
    const auto image = run.play(n, {{"CHANNELS_DRIVES", "E:=" + kDemoImage}});
    EXPECT_EQ(image.exitCode, 0) << image.stderrText;
    EXPECT_EQ(image.stderrText, "");
    const auto played = movieEvents(folder);
    EXPECT_EQ(opened(played, true), 2u);
    EXPECT_GT(count<events::Frame>(played), 20u);
    EXPECT_EQ(movieEvents(image), played);
  }
}

TEST(DiscImage, EveryLayoutOfTheImagePlaysAsTheFolderDoes) {
  ImageRun run;
  const auto played = movieEvents(run.play(1, {{"CHANNELS_DRIVES", "E:=" + kDemoDisc}}));
  ASSERT_EQ(opened(played, true), 2u);
  // Each layout tests/win32/image_layouts.py writes, and the file the drive is mapped to.
  const std::pair<const char*, const char*> layouts[] = {
      {"cue", "Corvale.cue"},   {"bin1", "Corvale.bin"}, {"bin2-sub", "Corvale2.img"},
      {"ccd", "CloneCD.ccd"},   {"mds", "Alcohol.mds"},  {"nrg-old", "Nero5.nrg"},
      {"nrg-new", "Nero7.nrg"},
  };
  for (const auto& [layout, file] : layouts) {
    SCOPED_TRACE(layout);
    const std::string make = "python3 " CHANNELS_SOURCE_DIR "/tests/win32/image_layouts.py " +
                             std::string(layout) + " '" + kDemoImage + "' '" + run.path(file) + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const auto image = run.play(1, {{"CHANNELS_DRIVES", std::string("E:=") + run.path(file)}});
    EXPECT_EQ(image.exitCode, 0) << image.stderrText;
    EXPECT_EQ(image.stderrText, "");
    EXPECT_EQ(movieEvents(image), played);
  }
}

TEST(DiscImage, AWinePrefixLinkLeadsToTheImageToo) {
  ImageRun run;
  const auto played = movieEvents(run.play(1, {{"CHANNELS_DRIVES", "E:=" + kDemoDisc}}));
  ASSERT_EQ(opened(played, true), 2u);
  fs::create_directories(run.path("prefix/dosdevices"));
  fs::create_symlink(kDemoImage, run.path("prefix/dosdevices/e:"));
  const auto prefix = run.play(1, {{"WINEPREFIX", run.path("prefix")}});
  EXPECT_EQ(prefix.exitCode, 0) << prefix.stderrText;
  EXPECT_EQ(movieEvents(prefix), played);
}

TEST(DiscImage, AnImageCutShortEndsTheMovieItCuts) {
  ImageRun run;
  std::ifstream in(kDemoImage, std::ios::binary);
  std::string image(std::istreambuf_iterator<char>(in), {});
  std::ifstream movieIn(kDemoDisc + "/DATA/ZOVA1A.SMK", std::ios::binary);
  const std::string movie(std::istreambuf_iterator<char>(movieIn), {});
  const size_t at = image.find(movie.substr(0, 4096));
  ASSERT_NE(at, std::string::npos);
  image.resize(at + movie.size() / 2);  // half of the first movie; the second is gone
  run.writeFile("cut.iso", image);

  const auto result = run.play(1, {{"CHANNELS_DRIVES", "E:=" + run.path("cut.iso")}});
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  const auto played = movieEvents(result);
  ASSERT_EQ(count<events::MovieOpen>(played), 2u);
  EXPECT_TRUE(std::get<events::MovieOpen>(played.front()).ok);
  EXPECT_GT(firstMovieFrames(played), 0u);
  const auto whole = movieEvents(run.play(1, {{"CHANNELS_DRIVES", "E:=" + kDemoDisc}}));
  EXPECT_LT(firstMovieFrames(played), firstMovieFrames(whole));
  EXPECT_EQ(opened(played, false), 1u) << "the second movie is past the cut";
}

}  // namespace
