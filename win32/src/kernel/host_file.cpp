// Files of the host: open, pread and fstat, their errors in Win32's words.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_object.h"
#include "host/descriptor.h"

namespace win32 {
namespace {

DWORD errorOf(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case ENODEV:
    case ENXIO:
    case ESTALE:
    case ENOMEDIUM:
      return ERROR_NOT_READY;
    default:
      return ERROR_READ_FAULT;
  }
}

class HostFile : public FileObject {
 public:
  explicit HostFile(Descriptor fd) : fd_(std::move(fd)) {}

  bool readAt(uint64_t offset, void* buffer, DWORD size, DWORD& done) override {
    done = 0;
    while (done < size) {
      ssize_t n = pread(fd_.get(), static_cast<char*>(buffer) + done, size - done,
                        static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        SetLastError(errorOf(errno));
        return false;
      }
      if (n == 0) break;  // the end of the file
      done += static_cast<DWORD>(n);
    }
    return true;
  }

  bool size(uint64_t& size) override {
    struct stat st;
    if (fstat(fd_.get(), &st) != 0) {
      SetLastError(errorOf(errno));
      return false;
    }
    size = static_cast<uint64_t>(st.st_size);
    return true;
  }

 private:
  Descriptor fd_;
};

}  // namespace

std::unique_ptr<FileObject> openHostFile(const std::string& path) {
  // Not waiting for a writer, should the name be a pipe's.
  Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    DWORD error = errorOf(errno);
    // A missing file in a missing folder is a missing path.
    struct stat st;
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (error == ERROR_FILE_NOT_FOUND && stat(folder.c_str(), &st) != 0)
      error = ERROR_PATH_NOT_FOUND;
    SetLastError(error);
    return nullptr;
  }
  // Only files are read: a folder, a pipe or a device is refused as a folder is.
  struct stat st;
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return std::make_unique<HostFile>(std::move(fd));
}

}  // namespace win32
