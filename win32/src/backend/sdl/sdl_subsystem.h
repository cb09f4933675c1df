// An SDL subsystem started for as long as its owner lives: every start of SDL in the program is
// one, and each ends what it started (SDL counts the starts of each subsystem).
#pragma once

#include <SDL.h>

#include <utility>

namespace win32 {

class SdlSubsystem {
 public:
  SdlSubsystem() = default;
  explicit SdlSubsystem(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
  SdlSubsystem(SdlSubsystem&& other) noexcept : flags_(std::exchange(other.flags_, 0)) {}
  SdlSubsystem& operator=(SdlSubsystem&& other) noexcept {
    std::swap(flags_, other.flags_);
    return *this;
  }
  ~SdlSubsystem() {
    if (flags_) SDL_QuitSubSystem(flags_);
  }

  bool started() const { return flags_ != 0; }

 private:
  Uint32 flags_ = 0;
};

}  // namespace win32
