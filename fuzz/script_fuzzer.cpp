// libFuzzer target: the headless input script. A script that reads must run: every display
// mode it asks for is one the screen setting takes, and its waits together fit the program
// clock (which starts at 0 on the virtual clock).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/headless/script.h"
#include "backend/headless/script_input.h"
#include "host/program_clock.h"

namespace {

[[noreturn]] void fail(const win32::ScriptCommand& command, const char* why) {
  std::fprintf(stderr, "line %d \"%s\": %s\n", command.line, command.text.c_str(), why);
  std::abort();
}

// The mode as CHANNELS_SCREEN writes it.
std::string text(const win32::ScreenMode& mode) {
  return std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" +
         std::to_string(mode.bitsPerPixel) + "x" + std::to_string(mode.planes) +
         (mode.palette ? "p" : "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto script = win32::Script::parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!script) {
    if (script.error().reason.empty()) std::abort();
    return 0;
  }
  using K = win32::ScriptCommand::Kind;
  // The mode of the moment may be any the settings allow; this one differs from the default.
  const win32::ScreenMode current{800, 600, 8, 1, true};
  int64_t clock = 0;
  for (; !script->empty(); script->pop()) {
    const win32::ScriptCommand& command = script->front();
    switch (command.kind) {
      case K::kScreen: {
        auto mode = win32::screenModeAfter(current, command.name);
        if (!mode) fail(command, "a screen command that cannot be carried out");
        if (!win32::parseScreenMode(text(*mode))) fail(command, "a mode the screen cannot take");
        break;
      }
      case K::kWait: {
        int64_t ticks = 0;
        if (__builtin_mul_overflow(command.number, win32::kClockTicksPerMs, &ticks) ||
            __builtin_add_overflow(clock, ticks, &clock)) {
          fail(command, "a wait the program clock cannot count");
        }
        break;
      }
      case K::kUntilFrame:
        if (command.number < 0) fail(command, "a frame before the first");
        break;
      case K::kChar:
        if (command.name.size() != 1) fail(command, "a character that is not one");
        win32::scriptInput(command);
        break;
      default:
        win32::scriptInput(command);
    }
  }
  return 0;
}
