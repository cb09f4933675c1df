// An open file, read through ReadFile, SetFilePointer and GetFileSize: a host file, or a file
// inside the disc image a drive maps to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kernel_object.h"

namespace win32 {

class FileObject : public KernelObject {
 public:
  // Up to `size` bytes at `offset` into `buffer`: false, with the error set, when they cannot
  // be read; `done` is short only at the end of the file.
  virtual bool readAt(uint64_t offset, void* buffer, DWORD size, DWORD& done) = 0;
  // The file's size; false, with the error set, when it cannot be told.
  virtual bool size(uint64_t& size) = 0;

  int64_t position = 0;
};

// The host file at `path`; null, with the error set, when it cannot be opened for reading.
std::unique_ptr<FileObject> openHostFile(const std::string& path);

}  // namespace win32
