// Debug output. No debugger is attached, so text is dropped, except the program's event lines
// (JSON objects beginning {"ev":), which go to the event log and to the backend when they are
// one of the log's events. Their text is the program's 8-bit ANSI text; the log holds UTF-8.
#include <cstdio>
#include <cstring>
#include <string>

#include "backend/backend.h"
#include "base/code_page_1252.h"
#include "events/event_line.h"
#include "host/event_log.h"
#include "host/report.h"
#include "win32_api.h"

void WINAPI OutputDebugStringA(LPCSTR text) {
  static const char kEventStart[] = "{\"ev\":";
  if (!text || std::strncmp(text, kEventStart, sizeof kEventStart - 1) != 0) return;
  std::string line = base::codePage1252ToUtf8(text);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  const events::ReadResult read = events::readEvent(line);
  if (!read.ok()) {
    win32::report("dropping a malformed event line (" + read.error() + "): " + line);
    return;
  }
  win32::logEvent(read.value());
  win32::currentBackend().noteEvent(read.value());
}
