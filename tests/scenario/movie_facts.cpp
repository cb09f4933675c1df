/*
 * Runs the reference decoder smkdec through the shell and reads its output. The --info JSON is
 * scanned by regular expressions for header numbers, the --audio dump is measured to count
 * samples, and the --video dump of RGB triples is cut into frames. readMovieFacts gives
 * referenceFrame the coded size and line scaling it needs. crop cuts windows out of screenshots so
 * they can be compared with those frames.
 */
#include "movie_facts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <vector>

namespace scenario {
namespace {

// Reads the command's whole standard output in 64 KiB chunks; a failed popen gives an empty
// string, and the exit status is ignored.
std::string capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char chunk[65536];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
  pclose(pipe);
  return out;
}

// Takes the first "key": integer pair anywhere in the JSON, whatever its nesting; -1 when the key
// is absent.
long long number(const std::string& json, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"" + key + "\": *(-?[0-9]+)"))) return -1;
  return std::stoll(m[1]);
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

MovieFacts readMovieFacts(const std::string& path) {
  const std::string info = capture(std::string(CHANNELS_SMKDEC) + " " + quoted(path) + " --info");
  MovieFacts facts;
  facts.width = static_cast<int>(number(info, "width"));
  facts.codedHeight = static_cast<int>(number(info, "height"));
  facts.height = facts.codedHeight;
  // Any y_scale other than "none" (doubled or interlaced) shows two screen lines per coded line: a
  // coded height of 240 is shown as 480.
  if (info.find("\"y_scale\": \"none\"") == std::string::npos) facts.height *= 2;
  facts.interlaced = info.find("\"y_scale\": \"interlaced\"") != std::string::npos;
  facts.frames = static_cast<int>(number(info, "frames"));
  // The header gives the period in units of 10 microseconds, so 6667 becomes 66670.
  facts.periodMicroseconds = number(info, "frame_duration_10us") * 10;
  EXPECT_GT(facts.frames, 0) << path << ": " << info;
  // Audio facts are filled only when track 0 is listed; otherwise samples and rate stay 0.
  if (info.find("\"track\": 0") != std::string::npos) {
    facts.rate = static_cast<int>(number(info, "rate"));
    const long long channels = number(info, "channels");
    const long long bits = number(info, "bits");
    const std::string audio =
        capture(std::string(CHANNELS_SMKDEC) + " " + quoted(path) + " --audio 0 -");
    // Decoded audio bytes divided by bytes per sample frame: 88200 bytes of 16-bit stereo is 88200
    // / 4 = 22050 frames.
    facts.samples = static_cast<long long>(audio.size()) / (channels * bits / 8);
  }
  return facts;
}

Picture referenceFrame(const std::string& path, int index) {
  const MovieFacts facts = readMovieFacts(path);
  const std::string rgb = capture(std::string(CHANNELS_SMKDEC) + " " + quoted(path) + " --video -");
  const size_t frameBytes = static_cast<size_t>(facts.width) * facts.codedHeight * 3;
  Picture picture;
  // The dump holds frames back to back at the coded size, so frame `index` needs index + 1 whole
  // frames.
  if (rgb.size() < frameBytes * (index + 1)) {
    ADD_FAILURE() << path << ": smkdec gave no frame " << index;
    return picture;
  }
  picture.width = facts.width;
  picture.height = facts.height;
  const auto* frame = reinterpret_cast<const unsigned char*>(rgb.data()) + frameBytes * index;
  // Scale is 1 or 2; row y reads coded row y / scale, so doubled movies repeat each line, and
  // interlaced ones blacken the odd rows.
  const int scale = facts.height / facts.codedHeight;
  for (int y = 0; y < facts.height; ++y) {
    const unsigned char* p = frame + static_cast<size_t>(y / scale) * facts.width * 3;
    const bool dark = facts.interlaced && y % 2 == 1;
    for (int x = 0; x < facts.width; ++x, p += 3) {
      picture.pixels.push_back(dark ? 0 : uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
    }
  }
  return picture;
}

Picture crop(const Picture& screen, int x, int y, int width, int height) {
  Picture part;
  part.width = width;
  part.height = height;
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) {
      const bool inside = row >= 0 && column >= 0 && row < screen.height && column < screen.width;
      // Parts of the window outside the screen become 0xFFFFFFFF, which no 0xRRGGBB pixel equals,
      // so a crop past the edge never matches.
      part.pixels.push_back(inside ? screen.at(column, row) : 0xFFFFFFFF);
    }
  }
  return part;
}

}  // namespace scenario
