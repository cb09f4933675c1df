// A private sound server for one row of the bench (tests/smoke/sound_server.sh): PulseAudio or
// PipeWire, its default sink a null sink at the movie's format, which takes sound in real time
// as a sound card does and is recorded through its monitor.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/environment.h"

namespace playbench {

class SoundServer {
 public:
  // kind: "pulseaudio" or "pipewire"; dir: its runtime folder.
  SoundServer(std::string kind, std::filesystem::path dir);
  ~SoundServer();  // stops it
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // False when it cannot be started (the script says why).
  bool start(uint32_t rate, uint16_t channels);
  // The clients' settings (PULSE_SERVER, SDL_AUDIODRIVER=pulseaudio, ...).
  const support::Environment& env() const { return env_; }
  // The sink's monitor source, for parec.
  const std::string& monitor() const { return monitor_; }

 private:
  std::string kind_;
  std::filesystem::path dir_;
  bool started_ = false;
  support::Environment env_;
  std::string monitor_;
};

}  // namespace playbench
