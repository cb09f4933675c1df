// Long runs stay flat: the real program plays every movie of the demo disc many times in one
// process (headless, on the virtual clock), and its peak memory (VmHWM), resident memory, open
// descriptors and threads are read before the first play and after given numbers of rounds.
// A round plays the four channels, so each of the eight movies once.
//
// Resident memory is counted page by page (smaps_rollup's Rss), exactly. The peak is the
// kernel's own figure, which it keeps from counts that each processor gathers in batches of
// up to 32 pages: two readings of the same peak may differ by that much per processor.
//
// The program is read while it stands at a known point: at each checkpoint its script takes a
// screenshot into a named pipe, then one into a second pipe. Once this program has read the
// first picture to its end, the program has closed it and goes on to the second pipe, which
// it cannot open until this program does: no movie is open, and nothing else is under way.
//
// Usage: soak CHANNELS DEMO_FOLDER ROUNDS... [--flat A B]
// Prints one line per checkpoint (0 rounds is always the first). With --flat it fails unless
// every movie played as often as asked and the figures after A and after B rounds are equal,
// resident memory within a page and the peak within the kernel's batches. The headless script
// stays whole in memory while it runs, so what is measured is the program's own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/environment.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;

struct Figures {
  long rounds = 0;
  long peakKiB = 0;      // VmHWM
  long residentKiB = 0;  // Rss of smaps_rollup
  long threads = 0;
  long descriptors = 0;
};

std::string readProc(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << "\n" << in.rdbuf();
  return s.str();
}

// A "Name: value" field of a /proc file read with a line end in front.
long field(const std::string& text, const std::string& name) {
  const size_t at = text.find("\n" + name + ":");
  return at == std::string::npos ? -1 : std::atol(text.c_str() + at + name.size() + 2);
}

Figures measure(pid_t pid, long rounds) {
  const std::string proc = "/proc/" + std::to_string(pid);
  const std::string status = readProc(proc + "/status");
  Figures f;
  f.rounds = rounds;
  f.peakKiB = field(status, "VmHWM");
  f.residentKiB = field(readProc(proc + "/smaps_rollup"), "Rss");
  f.threads = field(status, "Threads");
  std::error_code ignored;
  for (auto it = fs::directory_iterator(proc + "/fd", ignored); it != fs::directory_iterator();
       ++it) {
    ++f.descriptors;
  }
  return f;
}

// Reads a named pipe from its first writer to its end.
void drain(const std::string& fifo) {
  const int fd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
  char buffer[65536];
  while (fd >= 0 && read(fd, buffer, sizeof buffer) > 0) {
  }
  if (fd >= 0) close(fd);
}

std::string channelClick(int channel) {
  return "click " + std::to_string(channel % 2 == 1 ? 285 : 355) + " " +
         std::to_string(channel <= 2 ? 170 : 240) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: soak CHANNELS DEMO_FOLDER ROUNDS... [--flat A B]\n");
    return 2;
  }
  const std::string channels = argv[1];
  const std::string demo = fs::absolute(argv[2]).string();
  std::vector<long> checkpoints = {0};
  long flatA = -1;
  long flatB = -1;
  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "--flat" && i + 2 < argc) {
      flatA = std::atol(argv[i + 1]);
      flatB = std::atol(argv[i + 2]);
      i += 2;
    } else {
      checkpoints.push_back(std::atol(argv[i]));
    }
  }
  std::sort(checkpoints.begin(), checkpoints.end());
  checkpoints.erase(std::unique(checkpoints.begin(), checkpoints.end()), checkpoints.end());

  char pattern[] = "/tmp/channels-soak-XXXXXX";
  if (!mkdtemp(pattern)) return 2;
  const std::string dir = pattern;
  const std::string reached = dir + "/reached.png";
  const std::string resume = dir + "/resume.png";
  if (mkfifo(reached.c_str(), 0600) != 0 || mkfifo(resume.c_str(), 0600) != 0) return 2;
  // The demo's settings, with the colour depth already warned about.
  fs::copy_file(demo + "/registry.reg", dir + "/registry.reg");
  std::ofstream(dir + "/registry.reg", std::ios::app)
      << "\n[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\Windows]\n"
         "\"Last Color Depth\"=dword:00000020\n";

  std::string script;
  long round = 0;
  for (long checkpoint : checkpoints) {
    for (; round < checkpoint; ++round) {
      for (int channel = 1; channel <= 4; ++channel)
        script += channelClick(channel) + "wait 60000\n";
    }
    script += "screenshot " + reached + "\nscreenshot " + resume + "\n";
  }
  script += "click 320 310\n";  // QUIT
  std::ofstream(dir + "/script.txt") << script;

  support::Launch launch;
  launch.args = {channels};
  launch.environment = support::isolatedHeadless(dir);
  launch.environment["CHANNELS_DRIVES"] = "E:=" + demo + "/disc";
  support::Process program(launch);
  // Should the program end before a checkpoint, the pipes are opened here so that nothing
  // waits for it.
  std::atomic<bool> ended = false;
  std::atomic<bool> measured = false;
  std::thread reaper([&] {
    program.wait();
    ended = true;
    while (!measured) {
      for (const std::string& fifo : {reached, resume}) {
        const int fd = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });

  std::vector<Figures> figures;
  std::printf("%8s %12s %12s %8s %12s\n", "rounds", "VmHWM (KiB)", "Rss (KiB)", "threads",
              "descriptors");
  for (long checkpoint : checkpoints) {
    drain(reached);
    if (ended) break;
    figures.push_back(measure(program.pid(), checkpoint));
    const Figures& f = figures.back();
    std::printf("%8ld %12ld %12ld %8ld %12ld\n", f.rounds, f.peakKiB, f.residentKiB, f.threads,
                f.descriptors);
    std::fflush(stdout);
    drain(resume);
  }
  measured = true;
  reaper.join();

  // Every movie, as often as asked, each open closed again.
  std::map<std::string, long> plays;
  long opens = 0;
  long closes = 0;
  std::ifstream log(dir + "/log.jsonl");
  for (std::string line; std::getline(log, line);) {
    const size_t at = line.find("\"op\":\"open\",\"path\":\"");
    if (at != std::string::npos && line.find("\"ok\":true") != std::string::npos) {
      ++plays[line.substr(at + 20, line.find('"', at + 20) - at - 20)];
      ++opens;
    }
    if (line.find("\"op\":\"close\"") != std::string::npos) ++closes;
  }
  fs::remove_all(dir);
  const long rounds = checkpoints.back();
  const int status = program.exit().code;
  bool ok =
      status == 0 && figures.size() == checkpoints.size() && plays.size() == 8 && opens == closes;
  for (const auto& [movie, count] : plays) ok = ok && count == rounds;
  std::printf("exit status %d; %zu movies, each played %ld times (%ld plays)\n", status,
              plays.size(), plays.empty() ? 0 : plays.begin()->second, opens);
  if (flatA < 0) return ok ? 0 : 1;

  const Figures* a = nullptr;
  const Figures* b = nullptr;
  for (const Figures& f : figures) {
    if (f.rounds == flatA) a = &f;
    if (f.rounds == flatB) b = &f;
  }
  const long pageKiB = sysconf(_SC_PAGESIZE) / 1024;
  const long batchesKiB = 32 * pageKiB * sysconf(_SC_NPROCESSORS_ONLN);
  const bool flat = a && b && b->residentKiB - a->residentKiB <= pageKiB &&
                    b->peakKiB - a->peakKiB <= batchesKiB && a->descriptors == b->descriptors &&
                    a->threads == b->threads;
  std::printf("after %ld and after %ld rounds: %s\n", flatA, flatB,
              flat ? "flat" : "NOT flat (memory, descriptors or threads grew)");
  return ok && flat ? 0 : 1;
}
