// What the platform's readers of outside data give back (host files, disc images, cue sheets,
// registry files, scripts): the value read, or why it cannot be had.
#pragma once

#include <string>

#include "base/result.h"

namespace win32 {

struct HostError {
  enum class Kind {
    kMissing,     // there is no file of that name
    kUnreadable,  // there is one, but it cannot be read as a file
    kTooLarge,    // larger than the reader takes
    kDamaged,     // read, but what it holds cannot be used
  };
  Kind kind = Kind::kDamaged;
  std::string reason;  // for the user, e.g. "it cannot be read"
};

template <class T>
using HostResult = base::Result<T, HostError>;

}  // namespace win32
