// Whole-file reads and atomic writes of the host's files, for the platform's own stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace win32 {

enum class ReadStatus { kOk, kMissing, kUnreadable, kTooLarge };

// A file longer than `limit` bytes is not read (kTooLarge); a folder is kUnreadable.
ReadStatus ReadWholeFile(const std::string& path, std::string& contents, size_t limit = SIZE_MAX);

// Writes a temporary file beside `path`, flushes it and renames it over `path`, creating the
// folder if needed; the old file stays whole when anything fails.
bool WriteFileAtomically(const std::string& path, const std::string& contents);

}  // namespace win32
