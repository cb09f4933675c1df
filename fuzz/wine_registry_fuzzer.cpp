// libFuzzer target: a Wine prefix's user.reg, which the program reads beneath its own
// registry file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "registry/wine_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto file = win32::parseWineRegistry(std::string(reinterpret_cast<const char*>(data), size));
  // The first line not understood is named whenever there is one.
  if (file && (file->badLines == 0) != (file->firstBadLine == 0)) std::abort();
  return 0;
}
