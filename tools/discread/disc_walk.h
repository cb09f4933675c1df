// Every folder and file of a disc image, walked from its root.
#pragma once

#include <functional>
#include <string>

#include "host/disc/disc_image.h"

namespace discread {

// Calls `visit` with the path (names joined by backslashes, as on the drive) and the entry of
// every folder and file below the root: a folder's entries together, in the order the image
// keeps them, then those of each folder in it in turn (as "dir /s" lists them). `unreadable` is
// called with the path of each folder that cannot be read, and of each folder met again inside
// itself (a damaged image), which is not walked. False when there was such a folder.
bool walkImage(const win32::DiscImage& image,
               const std::function<void(const std::string& path, const win32::DiscEntry&)>& visit,
               const std::function<void(const std::string& path)>& unreadable);

}  // namespace discread
