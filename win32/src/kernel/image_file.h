// Folders and files inside the disc image a drive maps to, found as FindFirstFileA and
// CreateFileA find them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "file_object.h"
#include "host/disc/disc_image.h"

namespace win32 {

struct ImageEntry {
  std::unique_ptr<DiscImage> image;  // null, with the error set, when the entry is not found
  DiscEntry entry;
};

// The entry at `inImage` in the disc image at `image`. An image that cannot be read is a drive
// whose disc cannot be read (ERROR_NOT_READY), and is told once on stderr.
ImageEntry findInImage(const std::string& image, const std::vector<std::string>& inImage);

// The file at `inImage` in the image; null, with the error set, when it is not found or is a
// folder.
std::unique_ptr<FileObject> openImageFile(const std::string& image,
                                          const std::vector<std::string>& inImage);

}  // namespace win32
