// FindFirstFileA for one name without wildcards: whether a directory entry of that name
// exists, through the drive map, on a host folder or in a disc image. A drive that maps
// nowhere fails quietly, like an empty CD-ROM drive with critical-error prompts switched off.
#include <sys/stat.h>

#include <cstring>
#include <new>

#include "host/drives.h"
#include "image_file.h"
#include "win32_api.h"

namespace {

struct FindHandle {};

// What a folder or a file of `size` bytes called `name` shows; read-only unless `writable`.
void describe(WIN32_FIND_DATAA& data, bool folder, bool writable, uint64_t size,
              const std::string& name) {
  data = WIN32_FIND_DATAA{};
  data.dwFileAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  if (!folder && !writable) data.dwFileAttributes = FILE_ATTRIBUTE_READONLY;
  if (folder) size = 0;
  data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data.nFileSizeLow = static_cast<DWORD>(size);
  std::strncpy(data.cFileName, name.c_str(), MAX_PATH - 1);
}

}  // namespace

HANDLE WINAPI FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA data) {
  if (!fileName || !data || std::strpbrk(fileName, "*?")) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  std::optional<win32::DrivePath> path = win32::currentDrives().locate(fileName);
  if (path && path->inImage) {
    win32::ImageEntry found = win32::findInImage(path->host, *path->inImage);
    if (!found.image) return INVALID_HANDLE_VALUE;
    describe(*data, found.entry.folder, false, found.entry.size, found.entry.name);
    return new FindHandle;
  }
  struct stat st;
  if (!path || stat(path->host.c_str(), &st) != 0) {
    SetLastError(path ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // The name as it is on disk.
  describe(*data, S_ISDIR(st.st_mode), st.st_mode & S_IWUSR, static_cast<uint64_t>(st.st_size),
           path->host.substr(path->host.find_last_of('/') + 1));
  return new FindHandle;
}

BOOL WINAPI FindClose(HANDLE find) {
  if (!find || find == INVALID_HANDLE_VALUE) return FALSE;
  delete static_cast<FindHandle*>(find);
  return TRUE;
}
