/*
 * Names error kinds and parts and formats an Error as one line: the kind and part, then the frame,
 * track and offset when set, then the message.
 */
#include "smk/error.h"

#include <cinttypes>
#include <cstdio>

namespace smk {

// A value outside the enumerators falls through to the generic text.
const char* toString(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kTruncated:
      return "truncated";
    case ErrorKind::kCorrupt:
      return "corrupt";
    case ErrorKind::kUnsupported:
      return "unsupported";
    case ErrorKind::kTooLarge:
      return "too large";
    case ErrorKind::kIo:
      return "I/O error";
    case ErrorKind::kInvalid:
      return "invalid";
  }
  return "error";
}

const char* toString(Part part) {
  switch (part) {
    case Part::kFile:
      return "file";
    case Part::kHeader:
      return "header";
    case Part::kFrameTables:
      return "frame tables";
    case Part::kTrees:
      return "Huffman trees";
    case Part::kPalette:
      return "palette";
    case Part::kAudio:
      return "audio";
    case Part::kVideo:
      return "video";
    case Part::kSettings:
      return "settings";
    case Part::kMovie:
      return "movie";
  }
  return "file";
}

// Each part is appended only while the text so far fits the buffer. Error{kTooLarge, kVideo,
// "frame larger than 4 GiB", 0, 5, -1} gives "too large video in frame 5: frame larger than 4
// GiB".
std::string Error::describe() const {
  char buf[160];
  int n = std::snprintf(buf, sizeof buf, "%s %s", toString(kind), toString(part));
  if (frame >= 0 && n > 0 && static_cast<size_t>(n) < sizeof buf)
    n += std::snprintf(buf + n, sizeof buf - n, " in frame %" PRId64, frame);
  if (track >= 0 && n > 0 && static_cast<size_t>(n) < sizeof buf)
    n += std::snprintf(buf + n, sizeof buf - n, " of track %d", track);
  // Only the file and its header have something at offset 0: elsewhere 0 means no place in a
  // file (the writer's errors).
  const bool placed = offset != 0 || part == Part::kFile || part == Part::kHeader;
  if (placed && n > 0 && static_cast<size_t>(n) < sizeof buf)
    std::snprintf(buf + n, sizeof buf - n, " (offset 0x%" PRIx64 ")", offset);
  return std::string(buf) + ": " + message;
}

}  // namespace smk
