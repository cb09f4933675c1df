#include "wine_drives.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

#include "report.h"

namespace win32 {
namespace {

void skip(const std::string& link, const std::string& why) {
  reportOnce("ignoring the Wine drive " + link + " (" + why + ")");
}

// The target of the "x::" link, relative targets taken from the dosdevices folder.
std::optional<std::string> deviceOf(const std::string& dosdevices, const std::string& link) {
  char buffer[PATH_MAX];
  const ssize_t n = readlink(link.c_str(), buffer, sizeof buffer - 1);
  if (n <= 0) {
    if (errno != ENOENT) skip(link, std::strerror(errno));
    return std::nullopt;
  }
  std::string device(buffer, static_cast<size_t>(n));
  return device.front() == '/' ? device : dosdevices + "/" + device;
}

}  // namespace

PrefixDrive readPrefixDrive(const std::string& prefix, char letter) {
  const std::string dosdevices = prefix + "/dosdevices";
  const std::string name(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
  const std::string link = dosdevices + "/" + name + ":";
  PrefixDrive drive;

  // The kernel follows the links as Wine's file calls do: relative ones from dosdevices.
  char resolved[PATH_MAX];
  if (realpath(link.c_str(), resolved)) {
    struct stat info {};
    const bool folder = stat(resolved, &info) == 0 && S_ISDIR(info.st_mode);
    if (!folder && !S_ISREG(info.st_mode)) {
      skip(link, std::string("it leads to ") + resolved + ", which is not a folder or a file");
    } else if (access(resolved, folder ? R_OK | X_OK : R_OK) != 0) {
      skip(link, std::string(folder ? "its folder " : "its file ") + resolved + " cannot be read");
    } else {
      drive.root = resolved;
    }
    return drive;
  }
  switch (errno) {
    case ENOENT:  // missing or dangling: an empty CD-ROM drive, or one known by its device
      drive.device = deviceOf(dosdevices, link + ":");
      break;
    case ELOOP:
      skip(link, "its links go round in a circle");
      break;
    default:
      skip(link, std::strerror(errno));
  }
  return drive;
}

}  // namespace win32
