// Errors as values: every failure of the reader or the writer is an Error with a kind and a
// place; nothing asserts, aborts or throws on bad data or bad settings.
#pragma once

#include <cstdint>
#include <string>

#include "base/result.h"

namespace smk {

enum class ErrorKind {
  kTruncated,    // the file ends before the data it announces
  kCorrupt,      // the data contradicts the format
  kUnsupported,  // valid data of a kind this reader does not decode (other signature, codec)
  kTooLarge,     // beyond one of the limits of smk/limits.h
  kIo,           // the file cannot be opened or read
  kInvalid,      // writing: settings or data the format cannot hold, or a call out of order
};

// The part of the movie an error was found in.
// The writer adds Settings (a movie's or converter's settings) and Movie (the order of calls).
enum class Part {
  kFile,
  kHeader,
  kFrameTables,
  kTrees,
  kPalette,
  kAudio,
  kVideo,
  kSettings,
  kMovie
};

struct Error {
  ErrorKind kind = ErrorKind::kCorrupt;
  Part part = Part::kFile;
  const char* message = "";  // static text: making an error never allocates
  uint64_t offset = 0;       // file offset of the offending field or chunk (reading only)
  int64_t frame = -1;        // frame index, -1 when not inside a frame
  int track = -1;            // audio track, -1 when not about a track

  // "corrupt palette at frame 3 (offset 0x1a2c): COPY source beyond entry 256"
  std::string describe() const;
};

const char* toString(ErrorKind kind);
const char* toString(Part part);

// A value or the Error that prevented it; success or an Error.
template <class T>
using Result = base::Result<T, Error>;
using Status = base::Status<Error>;

}  // namespace smk
