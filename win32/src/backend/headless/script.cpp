/*
 * Parses the headless script line by line into ScriptCommand values, and turns the text of a
 * `screen` command into a display mode. A table maps most verbs to a kind and to the shape of
 * their arguments; `until` and `msgbox` take a second word and are handled apart. The whole script
 * is rejected at the first line that cannot be read. Arguments to `screen` and `char` are checked
 * here, when the script is parsed, not when it runs.
 */
#include "script.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "base/code_page_1252.h"

namespace win32 {
namespace {

struct Syntax {
  ScriptCommand::Kind kind;
  enum { kPoint, kName, kNumber, kNone } args;
};

const std::map<std::string, Syntax>& commands() {
  using K = ScriptCommand::Kind;
  static const std::map<std::string, Syntax> commands = {
      {"down", {K::kDown, Syntax::kPoint}},
      {"up", {K::kUp, Syntax::kPoint}},
      {"click", {K::kClick, Syntax::kPoint}},
      {"rclick", {K::kRightClick, Syntax::kPoint}},
      {"mclick", {K::kMiddleClick, Syntax::kPoint}},
      {"key", {K::kKey, Syntax::kName}},
      {"altkey", {K::kAltKey, Syntax::kName}},
      {"char", {K::kChar, Syntax::kName}},
      {"wait", {K::kWait, Syntax::kNumber}},
      {"screenshot", {K::kScreenshot, Syntax::kName}},
      {"screen", {K::kScreen, Syntax::kName}},
  };
  return commands;
}

}  // namespace

std::optional<ScreenMode> screenModeAfter(const ScreenMode& current, const std::string& text) {
  int width = 0;
  int height = 0;
  char end = 0;
  // %5d reads at most five digits for each side, and the trailing %c catches any text after the
  // height. So "800x600" scans two values, while "800x600p" scans three and goes on to
  // parseScreenMode.
  if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &end) == 2) {
    ScreenMode mode = current;
    mode.width = width;
    mode.height = height;
    // The new size keeps the other fields of `current`. A size beyond the limits gives nothing,
    // with no fallback to parseScreenMode.
    if (!fitsTheScreenLimits(mode)) return std::nullopt;
    return mode;
  }
  return parseScreenMode(text);
}

HostResult<Script> Script::parse(const std::string& text) {
  Script script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Strips a trailing CR so that CRLF scripts parse the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string verb;
    // Blank lines and lines whose first word starts with '#' are skipped, but they still count
    // toward `number`, so messages name the real line.
    if (!(words >> verb) || verb[0] == '#') continue;

    ScriptCommand command{};
    command.line = number;
    command.text = line;
    bool ok = true;
    if (verb == "until") {
      std::string what;
      words >> what;
      if (what == "msgbox") {
        command.kind = ScriptCommand::Kind::kUntilMsgbox;
      } else if (what == "frame") {
        command.kind = ScriptCommand::Kind::kUntilFrame;
        // The frame index must be a non-negative integer.
        ok = static_cast<bool>(words >> command.number) && command.number >= 0;
      } else {
        ok = false;
      }
    } else if (verb == "msgbox") {
      std::string what;
      ok = (words >> what) && what == "ok";
      command.kind = ScriptCommand::Kind::kMsgboxOk;
    } else if (auto it = commands().find(verb); it != commands().end()) {
      command.kind = it->second.kind;
      switch (it->second.args) {
        case Syntax::kPoint:
          ok = static_cast<bool>(words >> command.x >> command.y);
          break;
        case Syntax::kName:
          ok = static_cast<bool>(words >> command.name);
          if (ok && command.kind == ScriptCommand::Kind::kScreen) {
            // A size is checked against a default mode here; at run time it applies to the current
            // mode.
            ok = screenModeAfter(ScreenMode{}, command.name).has_value();
          }
          if (ok && command.kind == ScriptCommand::Kind::kChar) {
            // One UTF-8 character; one outside the code page types '?'.
            std::optional<std::string> character = base::utf8ToCodePage1252(command.name);
            // Only text that converts to exactly one code-page byte passes: "é" is accepted, "ab"
            // is not.
            ok = character && character->size() == 1;
            if (ok) command.name = *character;
          }
          break;
        case Syntax::kNumber:
          // Waits may run from 0 to kLongestWaitMs.
          ok = static_cast<bool>(words >> command.number) && command.number >= 0 &&
               command.number <= kLongestWaitMs;
          break;
        case Syntax::kNone:
          break;
      }
    } else {
      ok = false;
    }
    std::string rest;
    // A word left over fails the line, so "click 10 20 30" is rejected. The error names the line's
    // number and its text.
    if (!ok || (words >> rest)) {
      return HostError{.reason =
                           "line " + std::to_string(number) + ": cannot read \"" + line + "\""};
    }
    script.commands_.push_back(command);
  }
  return script;
}

}  // namespace win32
