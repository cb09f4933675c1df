// Channels played headless and read back from the log: a run with its own disc on E:, where
// the channel buttons are, and each movie as the log shows it.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "picture.h"
#include "scenario_run.h"

namespace scenario {

// A movie of the demo disc, by its file name.
std::string demoMovie(const std::string& name);

// A script line clicking channel button 1 to 4 on a screen of the given size: the panel is
// centred.
std::string channel(int channel, int screenWidth = 640, int screenHeight = 480);

struct Frame {
  int index;
  std::vector<std::array<int, 4>> rects;  // x, y, width, height on the screen
  long long t;
};

// One movie as the log shows it: its open, the frames drawn, and the samples played.
struct Played {
  std::string path;
  bool opened = false;
  std::vector<Frame> frames;
  long long samples = -1;
};

std::vector<Played> moviesIn(const Result& result);

// A run whose registry puts the extras on E: (and warns about no colour depth), and whose E:
// drive holds the given files: name -> path of the movie to copy there, or "" for an empty
// file.
struct PlaybackRun : Run {
  explicit PlaybackRun(const std::map<std::string, std::string>& movies);
  // The whole demo channel n.
  static std::map<std::string, std::string> demoChannel(int n);
  Result go(const std::string& script, const std::string& screen = "640x480x32") const;
  std::string shot(const std::string& name) const { return "screenshot " + path(name) + "\n"; }
  Picture screen(const std::string& name) const { return readPng(path(name)); }
};

// Every frame of the movie, once each and in order, each reaching the screen exactly when it
// is due; and all of its sound.
void expectPlayedWhole(const Played& played, const std::string& movie);

}  // namespace scenario
