// Starting a program of the test's (the viewer, a tool, a server) in an environment of the
// test's, and stopping it when it outlives its time.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "environment.h"

namespace support {

struct Launch {
  // The program (looked up on PATH when it has no slash) and its arguments.
  std::vector<std::string> args;
  Environment environment;  // changes to the environment this process has
  // Files standard output and standard error are written to ("/dev/null" to drop them); the
  // streams of this process when empty.
  std::string output;
  std::string errors;
  // Descriptors of this process the program gets as its own: program's -> ours (a pipe's end).
  std::map<int, int> descriptors;
  std::string workingFolder;  // this process's when empty
  // Run by root: the program runs as the user "nobody", for whom file permissions hold.
  bool unprivileged = false;
};

struct Exit {
  int code = -1;          // the exit status, or 128 + the signal that ended it
  bool signaled = false;  // a signal ended it
  bool stopped = false;   // it outlived its time limit and was stopped
  double cpuSeconds = 0;  // user and system time
  double peakMiB = 0;     // the largest resident size it reached
};

class Process {
 public:
  // Starts the program; started() says whether it could.
  explicit Process(const Launch& launch);
  // One still running is killed.
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Whether it has ended; never waits.
  bool ended();
  // Sends a signal while it runs.
  void signal(int signal);
  // Waits for its end. A limit above zero stops it with `signal` once that time has passed.
  const Exit& wait(std::chrono::milliseconds limit = {}, int signal = SIGKILL);
  const Exit& exit() const { return exit_; }

 private:
  bool reap(int options);

  pid_t pid_ = -1;
  bool ended_ = false;
  Exit exit_;
};

// Runs a program to its end (a limit above zero kills it after that time).
Exit runToEnd(const Launch& launch, std::chrono::milliseconds limit = {});

}  // namespace support
