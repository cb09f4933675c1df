// Runs the real program headless with a script, and collects what it left behind: the exit
// status, the event log and the registry file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "events/event.h"

namespace scenario {

struct Result {
  int exitCode = -1;             // 128 + the signal for a run a signal ended
  bool hung = false;             // it outlived its time limit and was killed
  std::vector<std::string> log;  // one JSON object a line
  std::string stderrText;
};

// A run as Start makes it, with more of the environment in the test's hands.
struct Launch {
  std::string script;
  std::string screen;
  // Settings and other variables (HOME, WINEPREFIX...): a value, or nothing to leave it unset.
  std::map<std::string, std::optional<std::string>> settings;
  int timeLimitSeconds = 0;  // none when 0
  // Run by root: the program runs as the user "nobody", for whom file permissions hold. The
  // run's folder is then open to everyone.
  bool unprivileged = false;
  std::string workingFolder;  // the folder the program starts in; the test's own when empty
};

class Run {
 public:
  // A fresh folder for this run's files, removed by the destructor.
  Run();
  ~Run();

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  std::string registryPath() const { return path("registry.reg"); }
  void writeFile(const std::string& name, const std::string& contents) const;
  std::string readFile(const std::string& name) const;

  // Runs the program with CHANNELS_BACKEND=headless, the given script, screen and extra
  // settings (name -> value), with this run's registry file and log.
  Result start(const std::string& script, const std::string& screen,
               const std::map<std::string, std::string>& settings = {}) const;
  Result startWith(const Launch& launch) const;

 private:
  std::string dir_;
};

// The log's events, each line read back; a line that is not one fails the test.
std::vector<events::Event> eventsIn(const Result& result);

// The log's events of one type, in order.
template <typename T>
std::vector<T> eventsOf(const Result& result) {
  std::vector<T> out;
  for (const events::Event& event : eventsIn(result)) {
    if (const T* e = std::get_if<T>(&event)) out.push_back(*e);
  }
  return out;
}

// The log's lines with the given "ev", as written.
std::vector<std::string> events(const Result& result, const std::string& ev);

// A script line clicking the QUIT button of the panel on a screen "WxH...".
std::string clickQuit(const std::string& screen);

// The JSON line of a message box as the log writes it (texts in UTF-8).
std::string msgboxLine(const std::string& caption, const std::string& text, unsigned type);

}  // namespace scenario
