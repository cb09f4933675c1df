#include "watched_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

extern char** environ;

#include "events/event_line.h"

namespace playbench {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, bool quiet,
            int out) {
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  for (const auto& e : env) envStore.push_back(e);
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out >= 0)
    posix_spawn_file_actions_adddup2(&actions, out, 1);
  else if (quiet)
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int runToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const pid_t pid = spawn(args, env, false);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

Run runWatched(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::string& log, double limit,
               const std::function<void(const std::vector<Line>&, double)>& drive) {
  Run run;
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (!log.empty()) {
    std::ofstream(log, std::ios::trunc).flush();
    inotify_add_watch(watch, log.c_str(), IN_MODIFY);
  }
  run.start = now();
  const pid_t pid = spawn(args, env, true);
  if (pid < 0) {
    close(watch);
    return run;
  }
  std::ifstream in;
  if (!log.empty()) in.open(log);
  std::string partial;
  rusage usage{};
  int status = 0;
  bool killed = false;
  while (true) {
    pollfd p{watch, POLLIN, 0};
    poll(&p, 1, 20);
    char buf[4096];
    while (read(watch, buf, sizeof buf) > 0) {
    }
    if (in.is_open()) {
      in.clear();
      char c;
      while (in.get(c)) {
        if (c == '\n') {
          events::ReadResult read = events::readEvent(partial);
          if (read.event) {
            run.lines.push_back({now() - run.start, std::move(*read.event)});
          } else {
            std::fprintf(stderr, "playbench: %s in the log: %s\n", read.error.c_str(),
                         partial.c_str());
          }
          partial.clear();
        } else {
          partial += c;
        }
      }
    }
    if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
    if (drive) drive(run.lines, now() - run.start);
    if (!killed && now() - run.start > limit) {
      std::fprintf(stderr, "playbench: %s ran longer than %.0f s, stopped\n", args[0].c_str(),
                   limit);
      kill(pid, SIGTERM);
      killed = true;
    }
  }
  close(watch);
  run.wall = now() - run.start;
  run.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.ok = !killed && run.status == 0;
  return run;
}

}  // namespace playbench
