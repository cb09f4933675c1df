// Read-only files on the mapped drives, found by their DOS path like FindFirstFileA finds
// them: host files, or files inside a drive's disc image. A failing read (a disc taken out, a
// folder unmounted, a damaged image) is reported, never fatal.
#include "file_object.h"
#include "host/drives.h"
#include "image_file.h"

HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                          DWORD creation, DWORD, HANDLE) {
  // Only reading existing files: the drives hold a game's CD-ROM.
  if (!fileName || creation != OPEN_EXISTING || (shareMode & ~FILE_SHARE_READ) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (access != GENERIC_READ) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  std::optional<win32::DrivePath> path = win32::currentDrives().locate(fileName);
  if (!path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::unique_ptr<win32::FileObject> file = path->inImage
                                                ? win32::openImageFile(path->host, *path->inImage)
                                                : win32::openHostFile(path->host);
  if (!file) return INVALID_HANDLE_VALUE;
  return win32::addHandle(std::move(file));
}

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read,
                     LPOVERLAPPED overlapped) {
  if (read) *read = 0;
  auto* f = win32::findKernelObjectOf<win32::FileObject>(file);
  if (!f) return FALSE;
  if (overlapped || (!buffer && toRead > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD done = 0;
  if (!f->readAt(static_cast<uint64_t>(f->position), buffer, toRead, done)) return FALSE;
  f->position += done;
  if (read) *read = done;
  return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
  auto* f = win32::findKernelObjectOf<win32::FileObject>(file);
  if (!f) return INVALID_SET_FILE_POINTER;
  // Without the high part the distance is a signed 32-bit value.
  int64_t move = distanceHigh ? static_cast<int64_t>((static_cast<uint64_t>(*distanceHigh) << 32) |
                                                     static_cast<DWORD>(distance))
                              : distance;
  int64_t base = 0;
  uint64_t size = 0;
  switch (method) {
    case FILE_BEGIN:
      break;
    case FILE_CURRENT:
      base = f->position;
      break;
    case FILE_END:
      if (!f->size(size)) return INVALID_SET_FILE_POINTER;
      base = static_cast<int64_t>(size);
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_SET_FILE_POINTER;
  }
  int64_t target = base + move;
  if (target < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return INVALID_SET_FILE_POINTER;
  }
  if (!distanceHigh && target > 0xFFFFFFFE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  f->position = target;
  if (distanceHigh) *distanceHigh = static_cast<LONG>(target >> 32);
  // A position whose low part looks like the failure value is told apart by the error.
  if (static_cast<DWORD>(target) == INVALID_SET_FILE_POINTER) SetLastError(NO_ERROR);
  return static_cast<DWORD>(target);
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  auto* f = win32::findKernelObjectOf<win32::FileObject>(file);
  if (!f) return INVALID_FILE_SIZE;
  uint64_t size = 0;
  if (!f->size(size)) return INVALID_FILE_SIZE;
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  if (static_cast<DWORD>(size) == INVALID_FILE_SIZE) SetLastError(NO_ERROR);
  return static_cast<DWORD>(size);
}
