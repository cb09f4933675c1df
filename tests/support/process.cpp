/*
 * Starts a child program with a chosen environment, descriptors, output files, working folder and
 * optionally without root, then follows it to its end. The constructor prepares every string
 * before forking, and an exec failure comes back through a close-on-exec pipe. reap records
 * status, CPU time and peak memory; ended, wait and the destructor all use it, and the destructor
 * kills a child still running.
 */
#include "process.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace support {
namespace {

// Points the descriptor `to` at a file made empty, or exits.
void redirect(const std::string& path, int to) {
  if (path.empty()) return;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || dup2(fd, to) < 0) _exit(126);
  close(fd);
}

}  // namespace

Process::Process(const Launch& launch) {
  // All the child needs is made here: the copy of a process with threads that fork makes may
  // only make system calls.
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // An inherited variable is kept only when the launch neither sets nor removes it; its name is
    // the text before the first '='.
    if (!launch.environment.contains(entry.substr(0, entry.find('=')))) entries.push_back(entry);
  }
  for (const auto& [name, value] : launch.environment) {
    if (value) entries.push_back(name + "=" + *value);
  }
  std::vector<char*> argv;
  std::vector<char*> envp;
  for (const std::string& arg : launch.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const bool dropRoot = launch.unprivileged && getuid() == 0;

  // The child writes its errno here when the program cannot be started; an exec closes it.
  int report[2];
  // With no arguments or no pipe, nothing is forked.
  if (launch.args.empty() || pipe2(report, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    for (const auto& [theirs, ours] : launch.descriptors) {
      // A descriptor kept at its own number only loses close-on-exec; one at another number is
      // duplicated onto it.
      if (theirs == ours ? fcntl(ours, F_SETFD, 0) != 0 : dup2(ours, theirs) < 0) _exit(126);
    }
    redirect(launch.output, 1);
    redirect(launch.errors, 2);
    const uid_t nobody = 65534;
    if (dropRoot && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
      _exit(126);
    if (!launch.workingFolder.empty() && chdir(launch.workingFolder.c_str()) != 0) _exit(126);
    execvpe(argv[0], argv.data(), envp.data());
    const int error = errno;
    if (write(report[1], &error, sizeof error) < 0) _exit(127);
    _exit(127);
  }
  close(report[1]);
  int error = 0;
  // The read returns zero once the exec closes the pipe; an errno read here means the child is
  // ending with 127, so it is reaped and pid_ set to -1.
  if (pid_ > 0 && read(report[0], &error, sizeof error) > 0) {
    reap(0);
    pid_ = -1;
  }
  close(report[0]);
}

Process::~Process() {
  if (started() && !ended_) {
    kill(pid_, SIGKILL);
    reap(0);
  }
}

bool Process::reap(int options) {
  int status = 0;
  rusage usage{};
  pid_t reaped;
  do {
    reaped = wait4(pid_, &status, options, &usage);
  } while (reaped < 0 && errno == EINTR);
  if (reaped == 0) return false;
  ended_ = true;
  // A failed wait4 still marks the end, leaving the exit figures as they were.
  if (reaped < 0) return true;
  exit_.signaled = WIFSIGNALED(status);
  // A signal gives 128 plus its number, as shells report it: SIGKILL (9) gives 137.
  exit_.code = exit_.signaled ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  exit_.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  exit_.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return true;
}

bool Process::ended() { return !started() || ended_ || reap(WNOHANG); }

void Process::signal(int signal) {
  if (started() && !ended_) kill(pid_, signal);
}

const Exit& Process::wait(std::chrono::milliseconds limit, int signal) {
  if (!started() || ended_) return exit_;
  if (limit.count() <= 0) {
    reap(0);
    return exit_;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!reap(WNOHANG)) {
    // Past the deadline the child gets `signal` and is then waited for without limit; stopped
    // records that it was cut short.
    if (std::chrono::steady_clock::now() > deadline) {
      exit_.stopped = true;
      kill(pid_, signal);
      reap(0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return exit_;
}

Exit runToEnd(const Launch& launch, std::chrono::milliseconds limit) {
  Process process(launch);
  return process.wait(limit);
}

}  // namespace support
