/*
 * Builds the map of variables a test's program starts with and can apply such a map to this
 * process, so that inherited settings named in it cannot reach the program.
 */
#include "environment.h"

#include <stdlib.h>

namespace support {

Environment isolatedHeadless(const std::string& folder) {
  return {
      {"HOME", folder},
      {"WINEPREFIX", std::nullopt},
      {"CHANNELS_BACKEND", "headless"},
      {"CHANNELS_SCREEN", "640x480x32"},
      {"CHANNELS_SCALE", std::nullopt},
      {"CHANNELS_WINDOW", std::nullopt},
      {"CHANNELS_REGISTRY", folder + "/registry.reg"},
      {"CHANNELS_DRIVES", std::nullopt},
      {"CHANNELS_MOUNTS", "/dev/null"},
      {"CHANNELS_WINVER", std::nullopt},
      {"CHANNELS_SCRIPT", folder + "/script.txt"},
      {"CHANNELS_LOG", folder + "/log.jsonl"},
      {"CHANNELS_CLOCK", "virtual"},
  };
}

void apply(const Environment& changes) {
  for (const auto& [name, value] : changes) {
    // A present value is set, overwriting; an empty one removes the variable, which does nothing
    // if it was already absent.
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

}  // namespace support
