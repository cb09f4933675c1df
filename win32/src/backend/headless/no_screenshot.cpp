// The browser build has no PNG writer (libpng is not built for it): a screenshot command is
// said to fail, and the script goes on.
#include "screenshot.h"

namespace win32 {

bool writeScreenshot(const Screen&, const std::string&) { return false; }

}  // namespace win32
