// Settings survive a crash: the real program is killed (SIGKILL) at random moments while it
// saves its registry file, again and again, and after each kill the file must hold exactly
// the settings from before that run or those after it: never a mix, never nothing.
//
// Each run starts the program headless on a colour depth other than the one the file holds.
// At start-up the program stores the new depth in the file, then shows its warning and, with
// nothing in its script, ends. Each kill comes after a random delay: half of them anywhere in
// the time a whole run takes, half around the moment the program saves (measured beforehand
// from when its temporary file appears and when it is renamed), so that many land inside the
// save. A kill inside the save leaves the run's temporary file behind; the next save removes
// it.
//
// Usage: settings_kill CHANNELS KILLS [SEED]. Prints the counts; fails on a damaged file.
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/environment.h"
#include "support/process.h"

namespace {

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::microseconds;

std::string g_channels;
std::string g_folder;

std::string registryPath() { return g_folder + "/registry.reg"; }

std::string readRegistry(bool& exists) {
  std::ifstream in(registryPath(), std::ios::binary);
  exists = static_cast<bool>(in);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int temporaryFiles() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(g_folder)) {
    if (entry.path().filename().string().rfind("registry.reg.tmp.", 0) == 0) ++count;
  }
  return count;
}

std::unique_ptr<support::Process> startProgram(int depth) {
  support::Launch launch;
  launch.args = {g_channels};
  launch.environment = support::isolatedHeadless(g_folder);
  launch.environment["CHANNELS_SCREEN"] = "640x480x" + std::to_string(depth);
  launch.environment["CHANNELS_LOG"] = std::nullopt;
  launch.output = "/dev/null";
  launch.errors = "/dev/null";
  return std::make_unique<support::Process>(launch);
}

// A whole run, not killed: its status, and when (from its start) its temporary file was
// created and renamed, in microseconds (-1 when not seen).
struct WholeRun {
  int status = -1;
  long long total = 0;
  long long created = -1;
  long long renamed = -1;
};

WholeRun runWhole(int depth) {
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  inotify_add_watch(watch, g_folder.c_str(), IN_CREATE | IN_MOVED_TO);
  WholeRun run;
  const auto start = Clock::now();
  const auto program = startProgram(depth);
  auto since = [&] {
    return std::chrono::duration_cast<Microseconds>(Clock::now() - start).count();
  };
  while (true) {
    alignas(inotify_event) char buffer[4096];
    const ssize_t n = read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      const std::string name = event->len ? event->name : "";
      if ((event->mask & IN_CREATE) && name.rfind("registry.reg.tmp.", 0) == 0) {
        run.created = since();
      }
      if ((event->mask & IN_MOVED_TO) && name == "registry.reg") run.renamed = since();
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    if (program->ended()) break;
    std::this_thread::sleep_for(Microseconds(20));
  }
  run.total = since();
  run.status = program->exit().code;
  close(watch);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: settings_kill CHANNELS KILLS [SEED]\n");
    return 2;
  }
  g_channels = argv[1];
  const long kills = std::atol(argv[2]);
  const unsigned seed =
      argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : std::random_device{}();
  char pattern[] = "/tmp/channels-kill-XXXXXX";
  if (!mkdtemp(pattern)) return 2;
  g_folder = pattern;
  struct RemovedAtTheEnd {
    ~RemovedAtTheEnd() { std::filesystem::remove_all(g_folder); }
  } removed;
  std::ofstream(g_folder + "/script.txt");

  // The two files the runs go between: the settings at 16 bits and at 32 bits. The first
  // run also creates the program's keys; from then on each run changes the one value.
  const int depths[2] = {16, 32};
  std::string contents[2];
  std::vector<WholeRun> measured;
  for (int round = 0; round < 3; ++round) {
    for (int which = 0; which < 2; ++which) {
      WholeRun run = runWhole(depths[which]);
      bool exists = false;
      const std::string now = readRegistry(exists);
      if (run.status != 2 || !exists || (round > 0 && now != contents[which])) {
        std::fprintf(stderr, "a whole run at %d bits ended with %d and left %s\n", depths[which],
                     run.status, exists ? "a different file" : "no file");
        return 1;
      }
      contents[which] = now;
      if (round > 0) measured.push_back(run);
    }
  }
  long long total = 0;
  long long created = 0;
  long long renamed = 0;
  for (const WholeRun& run : measured) {
    total = std::max(total, run.total);
    created += run.created;
    renamed += run.renamed;
  }
  created /= static_cast<long long>(measured.size());
  renamed /= static_cast<long long>(measured.size());
  std::printf("seed %u; a whole run takes up to %lld us; the save: %lld us to %lld us\n", seed,
              total, created, renamed);

  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> anywhere(0, total);
  // Around the save, with as much again on each side.
  const long long spread = std::max(renamed - created, 200LL);
  std::uniform_int_distribution<long long> aroundTheSave(std::max(0LL, created - spread),
                                                         renamed + spread);
  long before = 0;
  long within = 0;
  long after = 0;
  long ended = 0;
  int current = 1;  // the file holds contents[1] after the measuring runs
  for (long k = 0; k < kills; ++k) {
    const int next = 1 - current;
    const long long delay = k % 2 ? anywhere(random) : aroundTheSave(random);
    const auto program = startProgram(depths[next]);
    std::this_thread::sleep_for(Microseconds(delay));
    program->signal(SIGKILL);
    if (!program->wait().signaled) ++ended;

    bool exists = false;
    const std::string now = readRegistry(exists);
    const int leftBehind = temporaryFiles();
    const bool inside =
        std::filesystem::exists(registryPath() + ".tmp." + std::to_string(program->pid()));
    if (!exists || (now != contents[current] && now != contents[next]) || leftBehind > 1) {
      std::printf("kill %ld after %lld us: %s\n", k + 1, delay,
                  !exists          ? "the registry file is gone"
                  : leftBehind > 1 ? "temporary files pile up"
                                   : "the registry file is damaged");
      std::printf("--- it holds:\n%s\n--- it held before:\n%s\n", now.c_str(),
                  contents[current].c_str());
      return 1;
    }
    if (now == contents[next]) {
      ++after;
      current = next;
    } else if (inside) {
      ++within;
    } else {
      ++before;
    }
  }
  // A run that is not killed removes what killed ones left.
  const WholeRun last = runWhole(depths[1 - current]);
  const int leftAtEnd = temporaryFiles();

  std::printf(
      "%ld kills: %ld before the save, %ld inside it (the old file whole, the new one "
      "not yet renamed), %ld after it (the new file whole); %ld runs had ended first\n",
      kills, before, within, after, ended);
  std::printf("damaged or lost files: 0; temporary files left after a whole run: %d\n", leftAtEnd);
  return last.status == 2 && leftAtEnd == 0 ? 0 : 1;
}
