// A virtual X server (Xvfb) for a test or a benchmark that shows real windows, started as
// tests/support/xvfb.sh starts it for the shell tests.
#pragma once

#include <memory>
#include <string>

#include "process.h"

namespace support {

class VirtualDisplay {
 public:
  // A server of that depth and size ("WxH") on a free display number; it is up when its
  // number is known, within 10 seconds or not at all.
  explicit VirtualDisplay(int depth = 24, const std::string& size = "640x480");
  // Stops the server.
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool started() const { return !name_.empty(); }
  const std::string& name() const { return name_; }  // ":N", for DISPLAY

 private:
  std::unique_ptr<Process> server_;
  int numberPipe_ = -1;
  std::string name_;
};

}  // namespace support
