/*
 * Appends one line per event to the log file named in the settings. The file is opened on first
 * use and held for the rest of the run, and a failed open or write is reported through reportOnce.
 */
#include "event_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "events/event_line.h"
#include "report.h"
#include "settings.h"

namespace win32 {

namespace {

void cannotWrite() {
  reportOnce("cannot write the log " + currentSettings().logPath + " (" + std::strerror(errno) +
             ")");
}

FILE* log() {
  // If the path is empty or the open fails, the file stays null, and every later event is dropped
  // without trying to open it again.
  static FILE* log = [] {
    const std::string& path = currentSettings().logPath;
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!path.empty() && !f) cannotWrite();
    return f;
  }();
  return log;
}

}  // namespace

void logEvent(const events::Event& event) {
  FILE* log = win32::log();
  if (!log) return;
  if (std::fputs((events::writeEvent(event) + "\n").c_str(), log) < 0 || std::fflush(log) != 0)
    cannotWrite();
}

}  // namespace win32
