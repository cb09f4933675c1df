// What the platform needs from the world outside the process: a display, a user and a sound
// device. Two backends: SDL2 (a real window, real input, the sound server) and headless (a
// script and a log). The one in use is chosen once, by the settings' name, in
// choose_backend.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "events/event.h"
#include "host/settings.h"
#include "wave_sink.h"

namespace win32 {

class Backend {
 public:
  virtual ~Backend() = default;

  // The screen mode to use when the settings name none.
  virtual ScreenMode desktopMode() = 0;

  // The program waits for input and has nothing else to do: shows the screen and returns
  // once it has queued input (queueInput) or posted a message. May end the process.
  virtual void waitForInput() = 0;

  // The program looks at its queue without waiting: queues the input that has arrived.
  virtual void pollInput() = 0;

  // The program waits for input until `due` (program clock time; none: no limit), showing
  // the screen. True once it has queued input or posted a message, false when `due` has come.
  // May end the process.
  virtual bool waitUntil(std::optional<int64_t> due) = 0;

  // The program waits until `due` (program clock time) without looking at its queue (Sleep):
  // shows the screen, and queues the input that comes meanwhile for the program to take later.
  // May end the process.
  virtual void passTime(int64_t due) = 0;

  // An event the program wrote to the log itself (through its debug output).
  virtual void noteEvent(const events::Event& event) { (void)event; }

  // A sound device playing `format`; null when there is none.
  virtual std::unique_ptr<WaveSink> openWaveSink(const WAVEFORMATEX& format) = 0;
};

Backend& currentBackend();

// Ends the process with `code`, logging it as every exit is logged.
[[noreturn]] void exitProcessWithCode(int code);

}  // namespace win32
