/*
 * Prints each distinct message only once on stderr, prefixed with "channels: "; a mutex guards the
 * set of messages already told.
 */
#include "report_once.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace win32 {

void ReportOnce(const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> told;
  std::lock_guard<std::mutex> lock(mutex);
  if (!told.insert(message).second) return;
  std::fprintf(stderr, "channels: %s\n", message.c_str());
}

}  // namespace win32
