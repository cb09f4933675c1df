// A run whose registry puts the game's extras on drive E: (the colour depth already warned
// about) and whose E: holds channel 1's two movies.
#pragma once

#include <string>

#include "scenario_run.h"

namespace scenario {

class ChannelDiscRun : public Run {
 public:
  // The movies copied as ZOVA1A.SMK and ZOVA1B.SMK; "" for an empty file, which the program
  // finds but cannot play.
  ChannelDiscRun(const std::string& first, const std::string& second);

  // Runs the script on a 640x480 screen of 32 bits.
  Result Go(const std::string& script) const;
};

// The demo disc's movie of that name.
std::string DemoMovie(const std::string& name);

// The script line that clicks channel 1 on a 640x480 screen.
std::string ClickChannel1();

}  // namespace scenario
