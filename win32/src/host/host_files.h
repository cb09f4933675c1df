// Whole-file reads and atomic writes of the host's files, for the platform's own stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host_result.h"

namespace win32 {

// The contents of the file at `path`. A file longer than `limit` bytes is not read (kTooLarge).
// A folder or a device is kUnreadable; a pipe is read to its end, and one nobody writes to
// reads as empty.
HostResult<std::string> readWholeFile(const std::string& path, size_t limit = SIZE_MAX);

// Writes a temporary file beside `path`, flushes it and renames it over `path` (over the file
// a link at `path` leads to), then flushes the folder, creating the folder if needed. Nothing,
// or why it was not written: the old file then stays exactly as it was. Only a regular file
// is replaced. Temporary files that writers which died midway left behind are removed.
std::optional<std::string> writeFileAtomically(const std::string& path,
                                               const std::string& contents);

}  // namespace win32
