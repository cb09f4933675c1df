// libFuzzer target: the values of the platform settings (CHANNELS_SCREEN, CHANNELS_DRIVES,
// CHANNELS_SCALE, CHANNELS_WINVER). The input's first line is the value, given to every
// parser; the rest is a path, found through the drive map the value makes (a DOS path to a
// host path and a host path to a DOS one).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/drives.h"
#include "host/settings.h"

namespace {

// The mode as CHANNELS_SCREEN writes it.
std::string text(const win32::ScreenMode& mode) {
  return std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" +
         std::to_string(mode.bitsPerPixel) + "x" + std::to_string(mode.planes) +
         (mode.palette ? "p" : "");
}

bool same(const win32::ScreenMode& a, const win32::ScreenMode& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel &&
         a.planes == b.planes && a.palette == b.palette;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  const std::string value = input.substr(0, newline);
  const std::string path = newline == std::string::npos ? "" : input.substr(newline + 1);

  if (auto mode = win32::parseScreenMode(value)) {
    // A mode the program reports (and a script writes) is taken back as the same mode.
    auto again = win32::parseScreenMode(text(*mode));
    if (!again || !same(*again, *mode)) std::abort();
  }
  win32::parseScaleMode(value);
  unsigned major = 0;
  unsigned minor = 0;
  if (win32::parseWindowsVersion(value, major, minor) && (major > 255 || minor > 255)) std::abort();

  const win32::DriveMap drives = win32::DriveMap::parse(value);
  drives.toHost(path);
  drives.toDos(path);
  return 0;
}
