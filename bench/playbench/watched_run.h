// Running a child of the bench: its CPU time and peak memory, and the events of its log stamped
// as they appear.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "events/event.h"
#include "support/environment.h"

namespace playbench {

// Seconds on the monotonic clock: every time the bench takes is on it.
double now();

struct Line {
  double at;  // seconds since the child started
  events::Event event;
};

struct Run {
  bool ok = false;
  double start = 0;  // now() when the child was started
  double wall = 0, cpu = 0;
  double peakMiB = 0;
  int status = -1;
  std::vector<Line> lines;
};

// Runs a child with those changes to the environment to its end (stopped after `limit`
// seconds), its output dropped, stamping each event written to `log` as it appears (a line that
// is not one is said on stderr and left out). `drive` is called after each check with the lines
// so far and the time.
Run runWatched(const std::vector<std::string>& args, const support::Environment& env,
               const std::string& log, double limit,
               const std::function<void(const std::vector<Line>&, double)>& drive);

}  // namespace playbench
