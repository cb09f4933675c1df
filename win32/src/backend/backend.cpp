#include "backend.h"

#include <cstdlib>

#include "headless/headless_backend.h"
#include "platform/event_log.h"
#include "sdl/sdl_backend.h"

namespace win32 {

// The backend lives as long as the process and is never torn down: the display's resources go
// with the process. A teardown at exit could not run everywhere anyway: when the X server goes
// away, Xlib ends the process from inside its error handler, and SDL's teardown would then
// wait forever on the dead connection, spinning a core.
Backend& CurrentBackend() {
  static Backend* const backend = []() -> Backend* {
    if (CurrentSettings().backend == "headless") return new HeadlessBackend();
    return new SdlBackend();
  }();
  return *backend;
}

void ExitProcessWithCode(int code) {
  LogEvent(events::Exit{code});
  std::exit(code);
}

}  // namespace win32
