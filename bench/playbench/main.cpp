// playbench: what playing a movie costs, beside ffplay on the same movie in the same run.
//
//   playbench [MOVIE] [--no-sdl] [--no-ffplay]
//
// The movie (default: onyx_SPLASH.SMK of the shared samples, or the demo disc's ZOVA1A.SMK
// when they are absent) goes on a temporary disc as ZOVA1A.SMK and ZOVA1B.SMK; the viewer
// plays channel 1 (both movies, to their end) on the real clock:
//   - headless: a script clicks channel 1, waits for both movies, clicks QUIT;
//   - SDL in a virtual X server (Xvfb, 640x480x24): xdotool does the same clicks;
// then ffplay plays the movie once in the same X server, and once with -nodisp (which decodes
// the sound only). Where PulseAudio is installed, the SDL programs play their sound into a
// null sink of a private PulseAudio server, which takes it in real time as a sound card would;
// elsewhere they use the device SDL finds (on a machine without a sound card none: they play
// silent, paced by the clock alone). (SDL's dummy driver is no stand-in: it takes a buffer
// every whole number of milliseconds, rounded down, so it consumes sound some percent fast,
// and a movie whose clock follows the device runs ahead.) A fresh null sink takes the first
// sound of a stream only after about two seconds; the picture waits for the sound, so the
// SDL row's lateness against the schedule shows that wait, and its A/V offset whether the
// two stayed together.
//
// Figures, per run:
//   CPU    user + system time of the child over its wall time (share of one core);
//   peak   the child's peak resident memory (VmHWM, from its resource usage);
//   pacing the `frame` events' `t` (microseconds from the movie's open, taken by the video
//          library when the frame's rectangles are drawn) against index x frame period:
//          median, 99th percentile and maximum of the lateness, over both movies;
//   A/V    for a movie played to its end, the close waits until the device has played its
//          sound; the bench stamps the `open` and `close` event lines as they are written
//          (inotify on the log), so (close - open) - samples / rate is how late the sound
//          ended against the movie's clock; less the lateness of its last pictures (the
//          median of the last ten: the picture follows the device, which may run slow), it is
//          the offset of sound against picture at the end of the movie (the mean of the two
//          movies; positive: sound behind). "silent" when no sound was played;
//   panel  from the start of the process to the panel: headless, the moment its script's first
//          command (the click) ran, which is the first time the program waited for input with
//          the panel painted, seen as the movie window's `create` line; with SDL, the dialog's
//          `create` line (a lower bound: painting follows).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "smk/movie.h"
#include "watched_run.h"

extern char** environ;

namespace playbench {

namespace fs = std::filesystem;

namespace {

struct MovieFacts {
  uint32_t frames = 0;
  double periodUs = 0;
  uint32_t rate = 0;  // of the first sound track; 0 when silent
  uint64_t samples = 0;
};

std::optional<MovieFacts> readFacts(const std::string& path) {
  auto movie = smk::Movie::open(path);
  if (!movie) return std::nullopt;
  const smk::Header& h = movie->header();
  MovieFacts facts{h.frames, h.frameDuration * 10.0, 0, 0};
  const smk::AudioTrack& track = h.audio[0];
  if (track.decodable()) {
    facts.rate = track.rate;
    const uint32_t frameBytes = track.channels * track.bitsPerSample / 8u;
    while (const smk::Frame* f = movie->decodeNextFrame()) facts.samples += f->audio[0].size();
    facts.samples /= frameBytes;
  }
  return facts;
}

// A number after "key": in a JSON line, or nullopt.
std::optional<double> field(const std::string& line, const std::string& key) {
  const std::string pattern = "\"" + key + "\":";
  const size_t at = line.find(pattern);
  if (at == std::string::npos) return std::nullopt;
  return std::strtod(line.c_str() + at + pattern.size(), nullptr);
}

bool has(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

struct Figures {
  size_t frames = 0;
  double median = 0, p99 = 0, max = 0;  // pacing lateness, ms
  std::optional<double> avMs;           // sound behind picture at the end, ms
  uint64_t samples = 0;
  std::optional<double> panelMs;
};

Figures analyse(const Run& run, const MovieFacts& facts, bool headless) {
  Figures f;
  std::vector<double> all, movie;
  double openAt = 0;
  std::vector<double> offsets;
  for (const Line& l : run.lines) {
    const std::string& s = l.text;
    if (has(s, "\"ev\":\"movie\"") && has(s, "\"op\":\"open\"")) {
      openAt = l.at;
      movie.clear();
    } else if (has(s, "\"ev\":\"frame\"")) {
      const double late = *field(s, "t") - *field(s, "index") * facts.periodUs;
      movie.push_back(late / 1000.0);
      all.push_back(late / 1000.0);
    } else if (has(s, "\"op\":\"close\"")) {
      const auto samples = static_cast<uint64_t>(field(s, "samples").value_or(0));
      f.samples += samples;
      if (samples > 0 && facts.rate > 0 && movie.size() == facts.frames) {
        const double soundLate =
            (l.at - openAt) * 1000.0 - static_cast<double>(samples) * 1000.0 / facts.rate;
        const std::vector<double> last(movie.end() - std::min<size_t>(movie.size(), 10),
                                       movie.end());
        offsets.push_back(soundLate - percentile(last, 0.5));
      }
    } else if (!f.panelMs && has(s, "\"op\":\"create\"") &&
               has(s, headless ? "\"class\":\"KulvoMovie\"" : "\"class\":\"#32770\"")) {
      f.panelMs = l.at * 1000.0;
    }
  }
  f.frames = all.size();
  f.median = percentile(all, 0.5);
  f.p99 = percentile(all, 0.99);
  f.max = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
  if (!offsets.empty()) {
    double sum = 0;
    for (double o : offsets) sum += o;
    f.avMs = sum / static_cast<double>(offsets.size());
  }
  return f;
}

void printRow(const char* name, const Run& run, const Figures* f) {
  std::printf("%-22s %6.2f%% %8.1f", name, 100.0 * run.cpu / std::max(run.wall, 1e-9), run.peakMiB);
  if (!f) {
    std::printf("   (wall %.1f s, exit %d)\n", run.wall, run.status);
    return;
  }
  char av[32] = "silent";
  if (f->avMs) std::snprintf(av, sizeof av, "%+.1f", *f->avMs);
  std::printf(" %7zu %7.2f %7.2f %7.2f %8s %8.1f   (wall %.1f s, exit %d)\n", f->frames, f->median,
              f->p99, f->max, av, f->panelMs.value_or(-1), run.wall, run.status);
}

// A virtual X server on a free display number. It tells its number through a pipe, and may
// tell it again later (a server reset does): a pipe nobody reads any more would end it, so the
// read end stays open until the server is stopped.
struct VirtualDisplay {
  pid_t pid = -1;
  int numberPipe = -1;
  std::string name;  // ":N"

  bool start() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // No reset when the last client leaves (see tests/smoke/virtual_display.sh).
    const char* argv[] = {"Xvfb",       "-displayfd", "3",   "-screen",  "0",
                          "640x480x24", "-nolisten",  "tcp", "-noreset", nullptr};
    if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
      pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    numberPipe = fds[0];
    char buf[16] = {};
    pollfd p{numberPipe, POLLIN, 0};
    if (pid > 0 && poll(&p, 1, 10000) == 1 && read(numberPipe, buf, sizeof buf - 1) > 0)
      name = std::string(":") + std::to_string(std::atoi(buf));
    return !name.empty();
  }

  ~VirtualDisplay() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (numberPipe >= 0) close(numberPipe);
  }
};

// A private PulseAudio server whose only sink is a null sink: it takes sound in real time, as a
// sound card does, and plays it nowhere. Its clients find it through PULSE_SERVER.
struct NullSoundServer {
  pid_t pid = -1;
  fs::path folder;

  bool start(const fs::path& under) {
    folder = under / "pulse";
    fs::create_directories(folder);
    const std::string runtime = "XDG_RUNTIME_DIR=" + folder.string();
    pid =
        spawn({"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1",
               "--load=module-null-sink sink_name=playbench", "--load=module-native-protocol-unix"},
              {runtime, "HOME=" + folder.string()}, true);
    const fs::path socket = folder / "pulse" / "native";
    for (int tries = 0; pid > 0 && tries < 100 && !fs::exists(socket); ++tries) usleep(100000);
    if (pid <= 0 || !fs::exists(socket)) return false;
    setenv("PULSE_SERVER", ("unix:" + socket.string()).c_str(), 1);
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    return true;
  }

  ~NullSoundServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// A click; xdotool's complaints, if any, go to our stderr.
void xdotool(int x, int y) {
  const pid_t pid = spawn(
      {"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}, {}, false);
  if (pid > 0) waitpid(pid, nullptr, 0);
}

double loadAverage() {
  double load = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  return load;
}

}  // namespace

int benchMain(int argc, char** argv) {
  std::string moviePath = fs::exists(PLAYBENCH_SAMPLE) ? PLAYBENCH_SAMPLE : PLAYBENCH_DEMO;
  bool withSdl = true, withFfplay = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--no-sdl"))
      withSdl = false;
    else if (!std::strcmp(argv[i], "--no-ffplay"))
      withFfplay = false;
    else if (argv[i][0] != '-')
      moviePath = argv[i];
    else {
      std::fprintf(stderr, "usage: playbench [MOVIE] [--no-sdl] [--no-ffplay]\n");
      return 1;
    }
  }
  moviePath = fs::absolute(moviePath).string();
  const auto facts = readFacts(moviePath);
  if (!facts) {
    std::fprintf(stderr, "playbench: cannot read %s\n", moviePath.c_str());
    return 1;
  }
  const double length = facts->frames * facts->periodUs / 1e6;

  // The disc, the settings and the script.
  char dirTemplate[] = "/tmp/playbench.XXXXXX";
  if (!mkdtemp(dirTemplate)) return 1;
  const fs::path dir = dirTemplate;
  fs::create_directories(dir / "disc" / "DATA");
  fs::create_symlink(moviePath, dir / "disc" / "DATA" / "ZOVA1A.SMK");
  fs::create_symlink(moviePath, dir / "disc" / "DATA" / "ZOVA1B.SMK");
  const std::string registry = (dir / "registry.reg").string();
  std::ofstream(registry)
      << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS]\n"
         "\"GOODIES\"=\"E:\\\\GOODIES\"\n\n"
         "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\Windows]\n"
         "\"Last Color Depth\"=dword:00000020\n";
  const auto waitMs = static_cast<long>(2 * length * 1000 + 1500);
  std::ofstream(dir / "script.txt") << "click 285 170\nwait " << waitMs << "\nclick 320 310\n";
  const std::string log = (dir / "log.jsonl").string();
  // The viewer sees no Wine prefix or mounted disc of this machine's, only the disc above.
  unsetenv("WINEPREFIX");
  setenv("HOME", dir.c_str(), 1);
  setenv("CHANNELS_MOUNTS", "/dev/null", 1);
  const std::vector<std::string> common = {"CHANNELS_CLOCK=real", "CHANNELS_REGISTRY=" + registry,
                                           "CHANNELS_DRIVES=E:=" + (dir / "disc").string(),
                                           "CHANNELS_LOG=" + log};
  const double limit = 2 * length + 30;

  std::printf("movie %s: %u frames, %.3f ms a frame, %.1f s; %s\n", moviePath.c_str(),
              facts->frames, facts->periodUs / 1000, length,
              facts->rate ? (std::to_string(facts->rate) + " Hz sound").c_str() : "silent");
  std::printf("load average at the start: %.2f (2 cores shared with other work)\n\n",
              loadAverage());
  std::printf("%-22s %7s %8s %7s %7s %7s %7s %8s %8s\n", "run", "CPU", "peakMiB", "frames",
              "med ms", "p99 ms", "max ms", "A/V ms", "panel ms");

  std::vector<std::string> env = common;
  env.push_back("CHANNELS_BACKEND=headless");
  env.push_back("CHANNELS_SCRIPT=" + (dir / "script.txt").string());
  Run headless = runWatched({PLAYBENCH_CHANNELS}, env, log, limit, nullptr);
  Figures hf = analyse(headless, *facts, true);
  printRow("channels headless", headless, &hf);

  VirtualDisplay xvfb;
  const bool shown = (withSdl || withFfplay) && xvfb.start();
  NullSoundServer sound;
  const bool nullSink = shown && sound.start(dir);
  if (shown) setenv("DISPLAY", xvfb.name.c_str(), 1);  // for every program from here on
  if ((withSdl || withFfplay) && !shown) std::fprintf(stderr, "playbench: no Xvfb\n");
  if (withSdl && shown) {
    env = common;
    env.push_back("CHANNELS_BACKEND=sdl");
    double panelAt = -1, clicked = -1, quitAt = -1;
    Run sdl = runWatched(
        {PLAYBENCH_CHANNELS}, env, log, limit, [&](const std::vector<Line>& lines, double t) {
          bool panel = false, movieWindow = false;
          int closes = 0;
          for (const Line& l : lines) {
            panel |= has(l.text, "\"class\":\"#32770\"");
            movieWindow |= has(l.text, "\"class\":\"KulvoMovie\"");
            closes += has(l.text, "\"op\":\"close\"");
          }
          // The panel's window appears a little after the dialog is made;
          // a click that came too early is lost: click again.
          if (panel && panelAt < 0) panelAt = t;
          if (panel && !movieWindow && t - panelAt > 1 && (clicked < 0 || t - clicked > 3)) {
            xdotool(285, 170);
            clicked = t;
          }
          if (closes >= 2 && quitAt < 0) quitAt = t + 0.5;
          if (quitAt >= 0 && t > quitAt) {
            xdotool(320, 310);
            quitAt = t + 3;
          }
        });
    Figures sf = analyse(sdl, *facts, false);
    printRow("channels SDL (Xvfb)", sdl, &sf);
  }
  if (withFfplay && shown) {
    const std::vector<std::string> ffenv;
    Run played = runWatched({"ffplay", "-autoexit", "-loglevel", "error", moviePath}, ffenv, "",
                            limit, nullptr);
    printRow("ffplay (Xvfb)", played, nullptr);
    Run nodisp = runWatched({"ffplay", "-nodisp", "-autoexit", "-loglevel", "error", moviePath},
                            ffenv, "", limit, nullptr);
    printRow("ffplay -nodisp", nodisp, nullptr);
  }
  std::printf("\nsound: headless played %llu samples of %llu (two plays of %llu)\n",
              static_cast<unsigned long long>(hf.samples),
              static_cast<unsigned long long>(2 * facts->samples),
              static_cast<unsigned long long>(facts->samples));
  std::printf("SDL programs' sound: %s\n",
              nullSink ? "into a PulseAudio null sink, in real time"
                       : "SDL's own device (no PulseAudio here for a null sink)");
  std::printf("load average at the end: %.2f\n", loadAverage());
  fs::remove_all(dir);
  return headless.ok ? 0 : 1;
}

}  // namespace playbench

int main(int argc, char** argv) { return playbench::benchMain(argc, argv); }
