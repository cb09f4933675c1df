// The headless backend: no display; input comes from the script (CHANNELS_SCRIPT) and what
// the user would see goes to the event log (CHANNELS_LOG) and to screenshots.
#pragma once

#include "backend/backend.h"
#include "script.h"

namespace win32 {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();  // the script of the settings
  explicit HeadlessBackend(Script script) : script_(std::move(script)) {}

  ScreenMode desktopMode() override { return ScreenMode{}; }
  void waitForInput() override { waitUntil(std::nullopt); }
  void pollInput() override {}
  bool waitUntil(std::optional<int64_t> due) override { return runScript(due, true); }
  void passTime(int64_t due) override { runScript(due, false); }
  void noteEvent(const events::Event& event) override;
  std::unique_ptr<WaveSink> openWaveSink(const WAVEFORMATEX& format) override;

 private:
  // Runs the script while the program waits until `due`, for input or (`forInput` false) not
  // looking at its queue; true once a command has given it something to do.
  bool runScript(std::optional<int64_t> due, bool forInput);
  // Runs one command; true when it gave the program something to do.
  bool execute(const ScriptCommand& command);
  void complain(const ScriptCommand& command, const char* why);

  Script script_;
  // A `wait` in progress: the script goes on at this clock time.
  std::optional<int64_t> resumeAt_;
  // An `until frame` in progress.
  std::optional<ScriptCommand> untilFrame_;
  // The highest frame shown of the movie opened last; -1 before its first.
  int64_t lastFrame_ = -1;
};

}  // namespace win32
