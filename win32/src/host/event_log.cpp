#include "event_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "events/event_line.h"
#include "report.h"
#include "settings.h"

namespace win32 {

namespace {

void CannotWrite() {
  ReportOnce("cannot write the log " + CurrentSettings().logPath + " (" + std::strerror(errno) +
             ")");
}

FILE* Log() {
  static FILE* log = [] {
    const std::string& path = CurrentSettings().logPath;
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!path.empty() && !f) CannotWrite();
    return f;
  }();
  return log;
}

}  // namespace

void LogEvent(const events::Event& event) {
  FILE* log = Log();
  if (!log) return;
  if (std::fputs((events::writeEvent(event) + "\n").c_str(), log) < 0 || std::fflush(log) != 0)
    CannotWrite();
}

}  // namespace win32
