#include "backend/backend.h"
#include "backend/web/web_backend.h"

namespace win32 {

// In the browser the page is the display, whatever the settings name; it lives as long as
// the program.
Backend& currentBackend() {
  static Backend* const backend = new WebBackend();
  return *backend;
}

}  // namespace win32
