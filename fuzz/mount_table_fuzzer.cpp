// libFuzzer target: the mount table (/proc/self/mounts or CHANNELS_MOUNTS), where discs are
// found when a drive letter is not mapped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/mount_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const win32::MountTable table =
      win32::parseMountTable(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const win32::Mount& mount : table.mounts) {
    // Every mount kept has an absolute folder, which the drive letters are joined to.
    if (mount.folder.empty() || mount.folder.front() != '/') std::abort();
    win32::isDisc(mount);
  }
  return 0;
}
