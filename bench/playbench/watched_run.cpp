/*
 * Starts a child with its output discarded and loops until it ends. Each pass waits up to 20 ms or
 * until inotify reports the log was modified, turns each new complete log line into an event
 * stamped with seconds since the start, calls drive, and sends SIGTERM once the limit has passed.
 * Once the child has ended, it gathers wall time, CPU time, peak memory and exit status.
 */
#include "watched_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "events/event_line.h"
#include "support/process.h"

namespace playbench {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Run runWatched(const std::vector<std::string>& args, const support::Environment& env,
               const std::string& log, double limit,
               const std::function<void(const std::vector<Line>&, double)>& drive) {
  Run run;
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (!log.empty()) {
    // The log is emptied before the child starts, so lines from an earlier run are not read as
    // this run's.
    std::ofstream(log, std::ios::trunc).flush();
    inotify_add_watch(watch, log.c_str(), IN_MODIFY);
  }
  support::Launch launch;
  launch.args = args;
  launch.environment = env;
  launch.output = "/dev/null";
  launch.errors = "/dev/null";
  run.start = now();
  support::Process child(launch);
  if (!child.started()) {
    close(watch);
    return run;
  }
  std::ifstream in;
  if (!log.empty()) in.open(log);
  std::string partial;
  bool killed = false;
  while (true) {
    pollfd p{watch, POLLIN, 0};
    poll(&p, 1, 20);
    char buf[4096];
    // The inotify events only serve to wake the loop; draining them keeps the next poll from
    // returning at once.
    while (read(watch, buf, sizeof buf) > 0) {
    }
    if (in.is_open()) {
      // Clearing the end-of-file state lets reading resume where it stopped once the child appends
      // more; a trailing line without '\n' stays in partial.
      in.clear();
      char c;
      while (in.get(c)) {
        if (c == '\n') {
          events::ReadResult read = events::readEvent(partial);
          if (read.ok()) {
            run.lines.push_back({now() - run.start, std::move(read.value())});
          } else {
            std::fprintf(stderr, "playbench: %s in the log: %s\n", read.error().c_str(),
                         partial.c_str());
          }
          partial.clear();
        } else {
          partial += c;
        }
      }
    }
    if (child.ended()) break;
    if (drive) drive(run.lines, now() - run.start);
    // SIGTERM is sent once only; the loop then keeps reading the log until the child has actually
    // ended.
    if (!killed && now() - run.start > limit) {
      std::fprintf(stderr, "playbench: %s ran longer than %.0f s, stopped\n", args[0].c_str(),
                   limit);
      child.signal(SIGTERM);
      killed = true;
    }
  }
  close(watch);
  run.wall = now() - run.start;
  const support::Exit& exit = child.exit();
  run.cpu = exit.cpuSeconds;
  run.peakMiB = exit.peakMiB;
  run.status = exit.signaled ? -1 : exit.code;
  // A run stopped for passing the limit is never ok, even when the child then exits with 0.
  run.ok = !killed && run.status == 0;
  return run;
}

}  // namespace playbench
