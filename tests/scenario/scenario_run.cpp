/*
 * Runs the program under test as a child process with a script written into a fresh temporary
 * folder, then gathers its exit status, its JSON-lines log and its standard error into a Result.
 * Run owns that folder from construction to destruction. start turns plain settings into a Launch,
 * and startWith writes script.txt, clears the old log, builds an isolated headless environment and
 * waits for the process. The helpers below read the log back as events or raw lines, and build
 * script lines and log lines for tests.
 */
#include "scenario_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "events/event_line.h"
#include "support/environment.h"
#include "support/process.h"

namespace scenario {
namespace {

// Wraps a string as a JSON string, escaping only quotes, backslashes and newlines; other control
// characters pass through unchanged, so a"b becomes "a\"b".
std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

}  // namespace

Run::Run() {
  char pattern[] = "/tmp/channels-scenario-XXXXXX";
  // mkdtemp fills in the XXXXXX in place, which is why the pattern is a writable array.
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

Run::~Run() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(dir_, ignored);
}

void Run::writeFile(const std::string& name, const std::string& contents) const {
  std::ofstream(path(name), std::ios::binary) << contents;
}

std::string Run::readFile(const std::string& name) const {
  std::ifstream in(path(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Result Run::start(const std::string& script, const std::string& screen,
                  const std::map<std::string, std::string>& settings) const {
  Launch launch;
  launch.script = script;
  launch.screen = screen;
  for (const auto& [name, value] : settings) launch.settings[name] = value;
  return startWith(launch);
}

Result Run::startWith(const Launch& launch) const {
  writeFile("script.txt", launch.script);
  // Without this, a run that writes no log would be read back with the previous run's events.
  std::filesystem::remove(path("log.jsonl"));
  support::Launch process;
  process.environment = support::isolatedHeadless(dir_);
  process.environment["CHANNELS_SCREEN"] = launch.screen;
  // Applied after CHANNELS_SCREEN, so a setting of the same name replaces it or any isolated
  // default.
  for (const auto& [name, value] : launch.settings) process.environment[name] = value;
  process.args = {CHANNELS_BINARY};
  process.errors = path("stderr.txt");
  process.workingFolder = launch.workingFolder;
  process.unprivileged = launch.unprivileged;
  if (launch.unprivileged && getuid() == 0) {
    chmod(dir_.c_str(), 0777);
    // "nobody" may not reach the build tree (a checkout in a private folder): the program runs
    // from a copy in the run's folder, under the same name.
    process.args = {path("channels")};
    std::filesystem::copy_file(CHANNELS_BINARY, process.args[0],
                               std::filesystem::copy_options::overwrite_existing);
  }
  const support::Exit exit =
      support::runToEnd(process, std::chrono::seconds(launch.timeLimitSeconds));

  Result result;
  result.exitCode = exit.code;
  result.hung = exit.stopped;
  // Read after the process has ended; a missing file reads as no lines.
  std::istringstream lines(readFile("log.jsonl"));
  for (std::string line; std::getline(lines, line);) result.log.push_back(line);
  result.stderrText = readFile("stderr.txt");
  return result;
}

std::vector<events::Event> eventsIn(const Result& result) {
  std::vector<events::Event> out;
  for (const std::string& line : result.log) {
    events::ReadResult read = events::readEvent(line);
    if (read.ok()) {
      out.push_back(std::move(read.value()));
    } else {
      ADD_FAILURE() << read.error() << " in the log: " << line;
    }
  }
  return out;
}

std::vector<std::string> events(const Result& result, const std::string& ev) {
  std::vector<std::string> out;
  // The closing quote from quote() keeps "window" from matching a longer event name.
  std::string prefix = "{\"ev\":" + quote(ev);
  for (const std::string& line : result.log) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

std::string clickQuit(const std::string& screen) {
  int width = 0;
  int height = 0;
  // For "640x480x32" this gives click 320 310. An unparsed screen leaves both at 0, giving click 0
  // 70.
  std::sscanf(screen.c_str(), "%dx%d", &width, &height);
  return "click " + std::to_string(width / 2) + " " + std::to_string((height + 70) / 2 + 35) + "\n";
}

std::string msgboxLine(const std::string& caption, const std::string& text, unsigned type) {
  return "{\"ev\":\"msgbox\",\"caption\":" + quote(caption) + ",\"text\":" + quote(text) +
         ",\"type\":" + std::to_string(type) + ",\"owner\":null}";
}

}  // namespace scenario
