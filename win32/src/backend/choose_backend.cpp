#include "backend.h"
#include "backend/headless/headless_backend.h"
#include "backend/sdl/sdl_backend.h"

namespace win32 {

// The backend lives as long as the process and is never torn down: the display's resources go
// with the process. A teardown at exit could not run everywhere anyway: when the X server goes
// away, Xlib ends the process from inside its error handler, and SDL's teardown would then
// wait forever on the dead connection, spinning a core.
Backend& currentBackend() {
  static Backend* const backend = []() -> Backend* {
    switch (currentSettings().backend) {
      case BackendName::kHeadless:
        return new HeadlessBackend();
      case BackendName::kSdl:
        break;
    }
    return new SdlBackend();
  }();
  return *backend;
}

}  // namespace win32
