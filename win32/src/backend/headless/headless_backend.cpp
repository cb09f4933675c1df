#include "headless_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gdi/screen.h"
#include "headless_wave_sink.h"
#include "host/event_log.h"
#include "host/host_files.h"
#include "host/program_clock.h"
#include "host/report.h"
#include "screenshot.h"
#include "script_input.h"
#include "user/display_mode.h"
#include "user/message_box.h"

namespace win32 {

HeadlessBackend::HeadlessBackend() {
  const std::string& path = currentSettings().scriptPath;
  if (path.empty()) return;
  const HostResult<std::string> text = readWholeFile(path, kMaxScriptBytes);
  HostResult<Script> script = text ? Script::parse(*text) : text.error();
  if (!script) {
    std::string why = script.error().reason;
    if (!text) {  // said of the file itself: "script PATH: cannot be read"
      why = text.error().kind == HostError::Kind::kTooLarge
                ? "is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB"
                : "cannot be read";
    }
    report("script " + path + ": " + why);
    exitProcessWithCode(2);
  }
  script_ = std::move(*script);
}

namespace {

// Commands that answer the program or change the display under it, which wait until the
// program waits for input; a user's input, screenshots and waits go on while it sleeps.
bool needsTheProgram(const ScriptCommand& command) {
  using K = ScriptCommand::Kind;
  return command.kind == K::kUntilMsgbox || command.kind == K::kMsgboxOk ||
         command.kind == K::kScreen;
}

}  // namespace

// Script commands run while the program waits. A `wait` lets program time pass (on the
// virtual clock it jumps, stopping first at each time the program waits for); an `until
// frame` lets the program run until the movie has shown that frame.
bool HeadlessBackend::runScript(std::optional<int64_t> due, bool forInput) {
  while (true) {
    if (resumeAt_) {
      if (due && *due <= *resumeAt_) {
        passTimeUntil(*due);
        return false;
      }
      passTimeUntil(*resumeAt_);
      resumeAt_.reset();
      continue;
    }
    if (untilFrame_) {
      if (lastFrame_ >= untilFrame_->number) {
        untilFrame_.reset();
      } else if (due) {
        passTimeUntil(*due);
        return false;
      } else {
        complain(*untilFrame_, "no movie is playing");
        untilFrame_.reset();
      }
      continue;
    }
    if (script_.empty() || (!forInput && needsTheProgram(script_.front()))) {
      // The program may still get on by itself (a movie plays on); a wait for input alone
      // would never end.
      if (due) {
        passTimeUntil(*due);
        return false;
      }
      logEvent(events::ScriptEnd{});
      exitProcessWithCode(2);
    }
    ScriptCommand command = script_.front();
    script_.pop();
    if (execute(command) && forInput) return true;
  }
}

std::unique_ptr<WaveSink> HeadlessBackend::openWaveSink(const WAVEFORMATEX& format) {
  return openHeadlessWaveSink(format);
}

void HeadlessBackend::noteEvent(const events::Event& event) {
  if (std::holds_alternative<events::MovieOpen>(event)) {
    lastFrame_ = -1;
  } else if (const auto* frame = std::get_if<events::Frame>(&event)) {
    lastFrame_ = std::max(lastFrame_, static_cast<int64_t>(frame->index));
  }
}

void HeadlessBackend::complain(const ScriptCommand& command, const char* why) {
  report("script line " + std::to_string(command.line) + ": \"" + command.text + "\": " + why);
}

bool HeadlessBackend::execute(const ScriptCommand& command) {
  using K = ScriptCommand::Kind;
  switch (command.kind) {
    case K::kScreenshot:
      if (!writeScreenshot(currentScreen(), command.name))
        complain(command, "cannot write the file");
      return false;
    case K::kScreen:
      changeDisplayMode(*screenModeAfter(currentScreen().mode(), command.name));
      return true;
    case K::kWait:
      resumeAt_ = clockNow() + command.number * kClockTicksPerMs;
      return false;
    case K::kUntilMsgbox:
      if (!topMessageBox())
        complain(command, "no message box is open, and nothing else will open one");
      return false;
    case K::kUntilFrame:
      untilFrame_ = command;
      return false;
    case K::kMsgboxOk:
      if (HWND box = topMessageBox()) {
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
      }
      complain(command, "no message box is open");
      return false;
    default: {
      std::optional<std::vector<InputEvent>> events = scriptInput(command);
      if (!events) {
        complain(command, "unknown key");
        return false;
      }
      for (const InputEvent& e : *events) queueInput(e);
      return true;
    }
  }
}

}  // namespace win32
