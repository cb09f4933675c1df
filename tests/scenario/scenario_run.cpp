#include "scenario_run.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "events/event_line.h"

namespace scenario {
namespace {

std::string Quote(const std::string& s) {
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
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

Run::~Run() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void Run::WriteFile(const std::string& name, const std::string& contents) const {
  std::ofstream(Path(name), std::ios::binary) << contents;
}

std::string Run::ReadFile(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Result Run::Start(const std::string& script, const std::string& screen,
                  const std::map<std::string, std::string>& settings) const {
  Launch launch;
  launch.script = script;
  launch.screen = screen;
  for (const auto& [name, value] : settings) launch.settings[name] = value;
  return StartWith(launch);
}

Result Run::StartWith(const Launch& launch) const {
  WriteFile("script.txt", launch.script);
  std::filesystem::remove(Path("log.jsonl"));
  // The run sees no Wine prefix and no mounted disc of this machine's, only its own.
  std::map<std::string, std::optional<std::string>> env = {
      {"WINEPREFIX", std::nullopt},        {"HOME", dir_},
      {"CHANNELS_MOUNTS", "/dev/null"},    {"CHANNELS_BACKEND", "headless"},
      {"CHANNELS_SCREEN", launch.screen},  {"CHANNELS_SCRIPT", Path("script.txt")},
      {"CHANNELS_LOG", Path("log.jsonl")}, {"CHANNELS_REGISTRY", RegistryPath()},
  };
  for (const auto& [name, value] : launch.settings) env[name] = value;
  const bool dropRoot = launch.unprivileged && getuid() == 0;
  std::string program = CHANNELS_BINARY;
  if (dropRoot) {
    chmod(dir_.c_str(), 0777);
    // "nobody" may not reach the build tree (a checkout in a private folder): the program runs
    // from a copy in the run's folder, under the same name.
    program = Path("channels");
    std::filesystem::copy_file(CHANNELS_BINARY, program,
                               std::filesystem::copy_options::overwrite_existing);
  }

  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    int err = open(Path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    const uid_t nobody = 65534;
    if (dropRoot && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
      _exit(126);
    if (!launch.workingFolder.empty() && chdir(launch.workingFolder.c_str()) != 0) _exit(126);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Result result;
  int status = 0;
  if (launch.timeLimitSeconds == 0) {
    waitpid(pid, &status, 0);
  } else {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(launch.timeLimitSeconds);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        result.hung = true;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::istringstream lines(ReadFile("log.jsonl"));
  for (std::string line; std::getline(lines, line);) result.log.push_back(line);
  result.stderrText = ReadFile("stderr.txt");
  return result;
}

std::vector<events::Event> EventsIn(const Result& result) {
  std::vector<events::Event> out;
  for (const std::string& line : result.log) {
    events::ReadResult read = events::readEvent(line);
    if (read.event) {
      out.push_back(std::move(*read.event));
    } else {
      ADD_FAILURE() << read.error << " in the log: " << line;
    }
  }
  return out;
}

std::vector<std::string> Events(const Result& result, const std::string& ev) {
  std::vector<std::string> out;
  std::string prefix = "{\"ev\":" + Quote(ev);
  for (const std::string& line : result.log) {
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

std::string ClickQuit(const std::string& screen) {
  int width = 0;
  int height = 0;
  std::sscanf(screen.c_str(), "%dx%d", &width, &height);
  return "click " + std::to_string(width / 2) + " " + std::to_string((height + 70) / 2 + 35) + "\n";
}

std::string MsgboxLine(const std::string& caption, const std::string& text, unsigned type) {
  return "{\"ev\":\"msgbox\",\"caption\":" + Quote(caption) + ",\"text\":" + Quote(text) +
         ",\"type\":" + std::to_string(type) + ",\"owner\":null}";
}

}  // namespace scenario
