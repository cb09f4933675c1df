#include "host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "descriptor.h"

namespace win32 {
namespace {

const char kTemporaryMark[] = ".tmp.";

// Removes the "NAME.tmp.PID" files in `folder` whose writer is no longer running: a writer
// killed between creating its temporary file and the rename leaves one behind.
void removeAbandoned(const std::string& folder, const std::string& name) {
  Folder dir(opendir(folder.c_str()));
  if (!dir) return;
  const std::string prefix = name + kTemporaryMark;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view entryName = entry->d_name;
    if (entryName.size() <= prefix.size() || entryName.substr(0, prefix.size()) != prefix ||
        !std::isdigit(static_cast<unsigned char>(entryName[prefix.size()]))) {
      continue;
    }
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name + prefix.size(), &end, 10);
    if (*end != '\0' || pid <= 0 || pid > INT_MAX) continue;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      unlinkat(dirfd(dir.get()), entry->d_name, 0);
    }
  }
}

// Nothing, or why not all of `contents` reached the file and the disc.
std::optional<std::string> writeAndFlush(int fd, const std::string& contents) {
  size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    if (n == 0) return std::strerror(ENOSPC);
    written += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) return std::strerror(errno);
  return std::nullopt;
}

// "64 MiB", "64 KiB": a reader's limit as the user is told it.
std::string sizeText(size_t bytes) {
  if (bytes >= size_t{1} << 20) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes >> 10) + " KiB";
}

}  // namespace

HostResult<std::string> readWholeFile(const std::string& path, size_t limit) {
  using Kind = HostError::Kind;
  const auto unreadable = [] { return HostError{Kind::kUnreadable, "it cannot be read"}; };
  const auto tooLarge = [&] {
    return HostError{Kind::kTooLarge, "it is larger than " + sizeText(limit)};
  };
  // Opened without waiting, so that a pipe nobody writes to cannot hold the program up.
  Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return HostError{Kind::kMissing, "it does not exist"};
    return unreadable();
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode))) {
    return unreadable();
  }
  if (S_ISREG(info.st_mode) && static_cast<uintmax_t>(info.st_size) > limit) return tooLarge();
  // A pipe is then read until its writer closes it.
  fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  std::string contents;
  char buffer[65536];
  ssize_t n = 0;
  // Files whose size the host does not know (/proc, pipes) are counted as they are read.
  while (contents.size() <= limit) {
    n = read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    contents.append(buffer, static_cast<size_t>(n));
  }
  if (contents.size() > limit) return tooLarge();
  if (n < 0) return unreadable();
  return contents;
}

std::optional<std::string> writeFileAtomically(const std::string& path,
                                               const std::string& contents) {
  // A link is kept: the file it leads to is the one replaced.
  std::string target = path;
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) {
      return std::string("its link leads nowhere: ") + std::strerror(errno);
    }
    target = resolved;
  }
  const bool exists = stat(target.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return std::string("it is not a regular file");

  const std::filesystem::path file(target);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error.message();
  removeAbandoned(folder, file.filename().string());

  const std::string temporary = target + kTemporaryMark + std::to_string(getpid());
  Descriptor fd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return std::string(std::strerror(errno));
  std::optional<std::string> failure = writeAndFlush(fd.get(), contents);
  // The new file keeps the old one's permissions.
  if (!failure && exists && fchmod(fd.get(), info.st_mode & 07777) != 0) {
    failure = std::strerror(errno);
  }
  if (!fd.close() && !failure) failure = std::strerror(errno);
  if (!failure && rename(temporary.c_str(), target.c_str()) != 0) failure = std::strerror(errno);
  if (failure) {
    unlink(temporary.c_str());
    return failure;
  }
  // The rename is made lasting by flushing the folder. It has happened either way; a file
  // system that cannot flush a folder only makes it less certain to survive a power cut.
  Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) fsync(dir.get());
  return std::nullopt;
}

}  // namespace win32
