/*
 * Writes prefixed lines to stderr. reportOnce remembers each message it has printed, under a
 * mutex, and drops repeats.
 */
#include "report.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace win32 {

void report(const std::string& message) { std::fprintf(stderr, "channels: %s\n", message.c_str()); }

void reportOnce(const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> told;
  std::lock_guard<std::mutex> lock(mutex);
  if (told.insert(message).second) report(message);
}

}  // namespace win32
