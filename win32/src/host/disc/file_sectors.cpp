// Sectors read in place with pread, straight into the caller's buffer: a movie streams from an
// image with no copy and no buffer of ours.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "host/descriptor.h"
#include "sector_source.h"

namespace win32 {
namespace {

class FileSectors : public SectorSource {
 public:
  FileSectors(Descriptor fd, uint64_t size, const SectorLayout& layout)
      : fd_(std::move(fd)), layout_(layout), size_(dataBytes(size, layout)) {}

  bool read(uint64_t offset, std::span<uint8_t> out) const override {
    if (offset > size_ || out.size() > size_ - offset) return false;
    // Sectors that are all data are read in one go; raw ones a sector's data at a time.
    const bool packed = layout_.stride == kSectorSize;
    size_t done = 0;
    while (done < out.size()) {
      const uint64_t at = offset + done;
      const uint64_t within = at % kSectorSize;
      const size_t n =
          packed ? out.size() - done : std::min<size_t>(kSectorSize - within, out.size() - done);
      const uint64_t from =
          layout_.firstByte + at / kSectorSize * layout_.stride + layout_.dataOffset + within;
      if (!readAll(from, out.subspan(done, n))) return false;
      done += n;
    }
    return true;
  }

  uint64_t sectorCount() const override { return size_ / kSectorSize; }

 private:
  // The bytes of data a file of `size` bytes holds: all of them from the first sector on, when
  // its sectors are nothing but data (a cut-short image reads to where it stops), else those
  // of its whole sectors.
  static uint64_t dataBytes(uint64_t size, const SectorLayout& layout) {
    const uint64_t first = layout.firstByte;
    if (size <= first) return 0;
    if (layout.stride == kSectorSize) return size - first;
    return (size - first) / layout.stride * kSectorSize;
  }

  bool readAll(uint64_t from, std::span<uint8_t> out) const {
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t n =
          pread(fd_.get(), out.data() + done, out.size() - done, static_cast<off_t>(from + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;  // an error, or the file shrank under us
      done += static_cast<size_t>(n);
    }
    return true;
  }

  Descriptor fd_;
  SectorLayout layout_;
  uint64_t size_;  // bytes of data
};

}  // namespace

HostResult<std::unique_ptr<SectorSource>> openFileSectors(const std::string& path,
                                                          const SectorLayout& layout) {
  using Kind = HostError::Kind;
  // Not blocking: a name may lead to a pipe, which is no image and must not stall us.
  Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0)
    return HostError{errno == ENOENT ? Kind::kMissing : Kind::kUnreadable, std::strerror(errno)};
  struct stat info {};
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return HostError{Kind::kUnreadable, "it is not a file"};
  }
  return std::unique_ptr<SectorSource>(
      std::make_unique<FileSectors>(std::move(fd), static_cast<uint64_t>(info.st_size), layout));
}

}  // namespace win32
