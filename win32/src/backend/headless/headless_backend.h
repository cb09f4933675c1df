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

  ScreenMode DesktopMode() override { return ScreenMode{}; }
  void WaitForInput() override { WaitUntil(std::nullopt); }
  void PollInput() override {}
  bool WaitUntil(std::optional<int64_t> due) override { return RunScript(due, true); }
  void PassTime(int64_t due) override { RunScript(due, false); }
  void NoteEvent(const events::Event& event) override;
  std::unique_ptr<WaveSink> OpenWaveSink(const WAVEFORMATEX& format) override;

 private:
  // Runs the script while the program waits until `due`, for input or (`forInput` false) not
  // looking at its queue; true once a command has given it something to do.
  bool RunScript(std::optional<int64_t> due, bool forInput);
  // Runs one command; true when it gave the program something to do.
  bool Execute(const ScriptCommand& command);
  void Complain(const ScriptCommand& command, const char* why);

  Script script_;
  // A `wait` in progress: the script goes on at this clock time.
  std::optional<int64_t> resumeAt_;
  // An `until frame` in progress.
  std::optional<ScriptCommand> untilFrame_;
  // The highest frame shown of the movie opened last; -1 before its first.
  int64_t lastFrame_ = -1;
};

}  // namespace win32
