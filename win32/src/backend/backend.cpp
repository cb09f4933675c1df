/*
 * Logs the exit code as an event, then ends the process with it.
 */
#include "backend.h"

#include <cstdlib>

#include "host/event_log.h"

namespace win32 {

void exitProcessWithCode(int code) {
  logEvent(events::Exit{code});
  std::exit(code);
}

}  // namespace win32
