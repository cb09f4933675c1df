// A Nero image's first data track, in the image itself: its chunks are read from its end.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "nero_nrg.h"

namespace win32 {

HostResult<std::unique_ptr<SectorSource>> openNeroSectors(const std::string& nrgPath) {
  // Read as plain bytes first, to find its chunks.
  HostResult<std::unique_ptr<SectorSource>> bytes = openFileSectors(nrgPath, {});
  if (!bytes) return bytes;
  std::error_code error;
  const uint64_t size = std::filesystem::file_size(nrgPath, error);
  if (error) return HostError{HostError::Kind::kUnreadable, error.message()};
  std::vector<uint8_t> tail(std::min<uint64_t>(size, kMaxNeroDescriptorBytes));
  if (!(*bytes)->read(size - tail.size(), tail))
    return HostError{HostError::Kind::kUnreadable, "its end cannot be read"};
  const HostResult<SectorLayout> layout = readNeroDescriptor(tail, size);
  if (!layout) return layout.error();
  return openFileSectors(nrgPath, *layout);
}

}  // namespace win32
