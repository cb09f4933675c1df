// The headless input script: one command a line, run in order whenever the program waits
// for input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/host_result.h"
#include "host/settings.h"

namespace win32 {

struct ScriptCommand {
  enum class Kind {
    kDown,
    kUp,
    kClick,
    kRightClick,
    kMiddleClick,  // x, y
    kKey,
    kAltKey,      // name
    kChar,        // name: the character, in code page 1252
    kWait,        // number: milliseconds
    kUntilFrame,  // number: frame index
    kUntilMsgbox,
    kMsgboxOk,
    kScreenshot,  // name: file
    kScreen,      // name: the new display mode, "WxH" (same depth) or as CHANNELS_SCREEN
  };
  Kind kind;
  int x = 0;
  int y = 0;
  long number = 0;
  std::string name;
  int line = 0;
  std::string text;  // the line as written, for messages
};

// The display mode a `screen` command asks for: "WxH" changes the size of `current`, a full
// mode as CHANNELS_SCREEN takes it replaces it. Nothing when the text is neither.
std::optional<ScreenMode> screenModeAfter(const ScreenMode& current, const std::string& text);

// The longest `wait`, a week: far longer than any movie, and far from the end of the clock's
// range.
constexpr long kLongestWaitMs = 7L * 24 * 60 * 60 * 1000;

// The largest script read: some hundred thousand commands.
constexpr size_t kMaxScriptBytes = 1 << 20;

class Script {
 public:
  // kDamaged, saying which, when a line is not a command.
  static HostResult<Script> parse(const std::string& text);

  bool empty() const { return next_ == commands_.size(); }
  const ScriptCommand& front() const { return commands_[next_]; }
  void pop() { ++next_; }

 private:
  // Kept whole while the run goes on, so that the memory of a long run is the program's
  // alone, not a script being used up.
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
};

}  // namespace win32
