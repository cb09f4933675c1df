/*
 * Reads a whole host file under a size limit, and replaces a file by writing a temporary copy and
 * renaming it over the target. ReadWholeFile tells a missing file from one that is unreadable or
 * too large. WriteFileAtomically leaves the target either as it was or fully rewritten.
 */
#include "host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace win32 {

ReadStatus ReadWholeFile(const std::string& path, std::string& contents, size_t limit) {
  contents.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Only ENOENT counts as missing; any other open error is unreadable.
  if (fd < 0) return errno == ENOENT ? ReadStatus::kMissing : ReadStatus::kUnreadable;
  struct stat info {};
  // A regular file's size is known up front, so an oversized one is refused before reading.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<uintmax_t>(info.st_size) > limit) {
    close(fd);
    return ReadStatus::kTooLarge;
  }
  char buffer[65536];
  ssize_t n = 0;
  // Files whose size the host does not know (/proc) are counted as they are read.
  while (contents.size() <= limit && (n = read(fd, buffer, sizeof buffer)) > 0) {
    contents.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  if (contents.size() > limit) {
    contents.clear();
    return ReadStatus::kTooLarge;
  }
  // On a read error, contents may still hold the bytes read before it.
  return n < 0 ? ReadStatus::kUnreadable : ReadStatus::kOk;
}

bool WriteFileAtomically(const std::string& path, const std::string& contents) {
  std::error_code ignored;
  std::filesystem::path target(path);
  // Errors here are ignored; a folder that cannot be made shows up as the open failing.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);

  // The process id keeps two processes writing the same file from sharing a temporary.
  std::string temporary = path + ".tmp." + std::to_string(getpid());
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < contents.size()) {
    ssize_t n = write(fd, contents.data() + written, contents.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // Syncs before the rename so the new name never points at unwritten data.
  bool ok = written == contents.size() && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok && rename(temporary.c_str(), path.c_str()) == 0) return true;
  // On any failure the temporary is removed and the target stays untouched.
  unlink(temporary.c_str());
  return false;
}

}  // namespace win32
