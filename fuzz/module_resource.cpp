/*
 * Gives the module's resource table one entry, which each setModuleResource call replaces with its
 * own copy of the input; useHeadlessBackend sets the headless backend's environment variables.
 */
#include "module_resource.h"

#include <stdlib.h>

#include <algorithm>
#include <memory>

#include "win32/module_resources.h"

namespace {

win32::ModuleResource g_entry{};
std::unique_ptr<unsigned char[]> g_bytes;

}  // namespace

const win32::ModuleResources win32::g_moduleResources = {&g_entry, 1};

void setModuleResource(LPCSTR type, uint16_t id, const uint8_t* data, size_t size) {
  // Resetting frees the previous input's copy, so any pointer taken from the earlier resource is
  // no longer valid.
  g_bytes.reset(new unsigned char[size]);
  std::copy(data, data + size, g_bytes.get());
  g_entry =
      win32::ModuleResource{LOWORD(type), id, 0x0409, g_bytes.get(), static_cast<uint32_t>(size)};
}

void useHeadlessBackend() {
  setenv("CHANNELS_BACKEND", "headless", 1);
  unsetenv("CHANNELS_SCRIPT");
  unsetenv("CHANNELS_LOG");
}
