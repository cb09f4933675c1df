#include "virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

namespace support {

VirtualDisplay::VirtualDisplay(int depth, const std::string& size) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // The server tells its number through the pipe, and would tell it again after a reset: a
  // pipe nobody reads any more would end it, so the read end stays open until it is stopped.
  // No reset when the last client leaves: a client connecting while the server resets (SDL
  // probes the display with a connection of its own first) can find it gone.
  Launch launch;
  launch.args = {"Xvfb",      "-displayfd", "3",
                 "-screen",   "0",          size + "x" + std::to_string(depth),
                 "-nolisten", "tcp",        "-noreset"};
  launch.errors = "/dev/null";
  launch.descriptors = {{3, fds[1]}};
  server_ = std::make_unique<Process>(launch);
  close(fds[1]);
  numberPipe_ = fds[0];
  char number[16] = {};
  pollfd readable{numberPipe_, POLLIN, 0};
  if (server_->started() && poll(&readable, 1, 10000) == 1 &&
      read(numberPipe_, number, sizeof number - 1) > 0)
    name_ = ":" + std::to_string(std::atoi(number));
}

VirtualDisplay::~VirtualDisplay() {
  if (server_) {
    server_->signal(SIGTERM);
    server_->wait();
  }
  if (numberPipe_ >= 0) close(numberPipe_);
}

}  // namespace support
