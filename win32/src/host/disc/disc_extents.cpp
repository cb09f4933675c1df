/*
 * Copies a file's bytes from its extents. Extents lying wholly before the offset are skipped, then
 * the output is filled from the following extents, with zeros for zero extents and sector reads
 * for the rest.
 */
#include <algorithm>
#include <cstring>

#include "disc_volume.h"

namespace win32 {

bool readExtents(const SectorSource& sectors, const DiscEntry& file, uint64_t offset,
                 std::span<uint8_t> out) {
  size_t done = 0;
  for (const DiscExtent& extent : file.extents) {
    if (done == out.size()) break;
    if (offset >= extent.length) {  // before the part asked for
      offset -= extent.length;
      continue;
    }
    const size_t n =
        static_cast<size_t>(std::min<uint64_t>(extent.length - offset, out.size() - done));
    const std::span<uint8_t> part = out.subspan(done, n);
    if (extent.zeros) {
      std::memset(part.data(), 0, part.size());
    } else if (!sectors.read(extent.offset + offset, part)) {
      return false;
    }
    // Only the first extent copied starts partway; later ones start at their beginning.
    offset = 0;
    done += n;
  }
  return done == out.size();
}

}  // namespace win32
