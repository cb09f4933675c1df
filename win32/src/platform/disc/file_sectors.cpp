// An image file of 2048-byte sectors, read in place with pread: a movie streams from it with no
// copy and no buffer of ours.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "sector_source.h"

namespace win32 {
namespace {

class FileSectors : public SectorSource {
 public:
  FileSectors(int fd, uint64_t size) : fd_(fd), size_(size) {}
  ~FileSectors() override { close(fd_); }
  FileSectors(const FileSectors&) = delete;
  FileSectors& operator=(const FileSectors&) = delete;

  bool Read(uint64_t offset, std::span<uint8_t> out) const override {
    if (offset > size_ || out.size() > size_ - offset) return false;
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t n =
          pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;  // an error, or the file shrank under us
      done += static_cast<size_t>(n);
    }
    return true;
  }

  uint64_t SectorCount() const override { return size_ / kSectorSize; }

 private:
  int fd_;
  uint64_t size_;
};

}  // namespace

std::unique_ptr<SectorSource> OpenFileSectors(const std::string& path, std::string& why) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = "it is not a file";
    close(fd);
    return nullptr;
  }
  return std::make_unique<FileSectors>(fd, static_cast<uint64_t>(info.st_size));
}

}  // namespace win32
