// playbench: what playing a movie costs and how well picture and sound keep time, beside
// ffplay on the same movie in the same run.
//
//   playbench [MOVIE] [--no-sdl] [--no-ffplay]
//
// The movie (default: onyx_SPLASH.SMK of the shared samples, or the demo disc's ZOVA1A.SMK
// when they are absent; one sound track, or none) goes on a temporary disc as ZOVA1A.SMK and
// ZOVA1B.SMK; the viewer plays channel 1 (both movies, to their end) on the real clock:
//   - headless: a script clicks channel 1, waits for both movies, clicks QUIT;
//   - SDL in a virtual X server (Xvfb, 640x480x24), xdotool doing the same clicks, its sound
//     through SDL's PulseAudio driver into the null sink of a private sound server
//     (tests/smoke/sound_server.sh): once PulseAudio, once PipeWire (with pipewire-pulse);
//     bench/playbench/install-deps.sh installs them. The null sink takes sound in real time as
//     a sound card does; it runs at the movie's rate and channel count, 16 bits, so the
//     server passes the sound on unchanged, and parec records its monitor meanwhile;
// then ffplay plays the movie once in the same X server, and once with -nodisp (which decodes
// the sound only), into the PulseAudio server's null sink.
//
// Figures, per run:
//   CPU    user + system time of the child over its wall time (share of one core);
//   peak   the child's peak resident memory (VmHWM, from its resource usage);
//   click  from the program taking the click on channel 1 (its movie window's `create` line,
//          the first thing it does for it) to the first frame of the first movie shown;
//   pacing each frame after the first against its schedule: its `t` (microseconds from the
//          movie's open, taken by the video library when the frame's rectangles are drawn)
//          less index x frame period; median, 99th percentile and maximum of that lateness
//          over both movies (goals: p99 <= 5 ms, max <= 20 ms);
//   A/V    with SDL, sound against picture at the sink, for each frame whose sound is not
//          silence: when the frame's first sample played at the sink less when the frame was
//          shown (positive: sound behind); minimum and maximum over both movies
//          (goal: within 20 ms throughout). The frame's samples are found in the recording
//          by exact match, near where the previous frame's were (the server, running dry,
//          may put silence in between and drop a few samples);
//   panel  from the start of the process to the panel: headless, the moment its script's first
//          command (the click) ran, which is the first time the program waited for input with
//          the panel painted, seen as the movie window's `create` line; with SDL, the dialog's
//          `create` line (a lower bound: painting follows).
// Beneath the table, per SDL run and movie: the A/V median, and the sound's samples received
// at the sink (up to the last one found in the recording) against the movie's.
//
// One clock for picture and sound: the bench's own monotonic clock, which the null sinks also
// play by. The program's log gives frame times only from the movie's open, and parec's
// recording only sample counts; the bench stamps each log line as it is written (inotify on
// the log) and each read of parec's output as it returns. A movie's open is then the earliest
// of (stamp - t) over its frame lines (a stamp is never early, and mostly within a
// millisecond), and a frame was shown at open + t. A null sink plays the sound at its rate
// from the moment it starts, so a recorded sample played at that start + its index / rate;
// the start is the median over the reads of (stamp - samples so far / rate), as a read comes
// a little after the sink took its sound (and seldom well before it plays: a fresh stream's
// first buffer may be taken at once).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "events/event.h"
#include "sink_recorder.h"
#include "sink_sync.h"
#include "smk/movie.h"
#include "sound_server.h"
#include "support/environment.h"
#include "support/process.h"
#include "support/virtual_display.h"
#include "watched_run.h"

namespace playbench {

namespace fs = std::filesystem;

namespace {

struct MovieFacts {
  uint32_t frames = 0;
  double periodUs = 0;
  uint32_t rate = 0;  // of the first sound track; 0 when silent
  uint16_t channels = 0;
  std::vector<int16_t> sound;  // the first track as the program plays it: 16-bit, interleaved
};

std::optional<MovieFacts> readFacts(const std::string& path) {
  auto movie = smk::Movie::open(path);
  if (!movie) return std::nullopt;
  const smk::Header& h = movie->header();
  MovieFacts facts{h.frames, h.frameDuration * 10.0, 0, 0, {}};
  const smk::AudioTrack& track = h.audio[0];
  if (track.decodable()) {
    facts.rate = track.rate;
    facts.channels = track.channels;
    while (const smk::Frame* f = movie->decodeNextFrame()) {
      const std::span<const uint8_t> chunk = f->audio[0];
      if (track.bitsPerSample == 8) {
        // Widened as the program's mixer does.
        for (uint8_t v : chunk) facts.sound.push_back(static_cast<int16_t>((v - 128) * 256));
      } else {
        for (size_t i = 0; i + 1 < chunk.size(); i += 2)
          facts.sound.push_back(static_cast<int16_t>(chunk[i] | chunk[i + 1] << 8));
      }
    }
  }
  return facts;
}

// The class of the window a line made or destroyed; empty for other events.
std::string windowClass(const Line& line) {
  const auto* window = std::get_if<events::Window>(&line.event);
  return window ? window->className : "";
}

// The class of the window a line made; empty for other events.
std::string createdClass(const Line& line) {
  const auto* window = std::get_if<events::Window>(&line.event);
  return window && window->op == events::Window::Op::kCreate ? window->className : "";
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Each movie played: its frames' indices and `t`, and when each was shown on the bench's clock.
struct Play {
  std::vector<std::pair<uint32_t, double>> frames;  // index, t in seconds
  ShownFrames shown;
};

std::vector<Play> plays(const Run& run) {
  std::vector<Play> result;
  std::vector<double> stamps;
  auto finish = [&] {
    if (result.empty() || stamps.empty()) return;
    Play& p = result.back();
    double open = stamps[0] - p.frames[0].second;
    for (size_t i = 0; i < stamps.size(); ++i)
      open = std::min(open, stamps[i] - p.frames[i].second);
    for (const auto& [index, t] : p.frames) p.shown.emplace_back(index, open + t);
  };
  for (const Line& l : run.lines) {
    const auto* frame = std::get_if<events::Frame>(&l.event);
    if (std::holds_alternative<events::MovieOpen>(l.event)) {
      finish();
      result.emplace_back();
      stamps.clear();
    } else if (frame && !result.empty()) {
      result.back().frames.emplace_back(frame->index, static_cast<double>(frame->t) / 1e6);
      stamps.push_back(run.start + l.at);
    }
  }
  finish();
  return result;
}

struct Figures {
  size_t frames = 0;
  std::optional<double> clickMs;        // the click taken to the first frame shown
  double median = 0, p99 = 0, max = 0;  // lateness after the first frame, ms
  std::vector<SinkSync> sink;           // per movie played
  uint64_t samplesPlayed = 0;           // as the program's device counted them
  std::optional<double> panelMs;
};

Figures analyse(const Run& run, const MovieFacts& facts, bool headless,
                const Recording* recording = nullptr) {
  Figures f;
  const std::vector<Play> played = plays(run);
  std::vector<double> late;
  for (const Play& p : played) {
    f.frames += p.frames.size();
    for (const auto& [index, t] : p.frames)
      if (index > 0) late.push_back(t * 1000 - index * facts.periodUs / 1000);
  }
  f.median = percentile(late, 0.5);
  f.p99 = percentile(late, 0.99);
  f.max = late.empty() ? 0 : *std::max_element(late.begin(), late.end());
  if (recording && !recording->reads.empty()) {
    std::vector<ShownFrames> shown;
    for (const Play& p : played) shown.push_back(p.shown);
    f.sink = syncAtSink(*recording, facts.sound, facts.periodUs / 1e6, shown);
  }
  for (const Line& l : run.lines) {
    const std::string created = createdClass(l);
    if (!f.clickMs && created == "KulvoMovie" && !played.empty() && !played[0].shown.empty()) {
      f.clickMs = (played[0].shown[0].second - (run.start + l.at)) * 1000;
    }
    if (const auto* close = std::get_if<events::MovieClose>(&l.event)) {
      f.samplesPlayed += close->samples;
    } else if (!f.panelMs && created == (headless ? "KulvoMovie" : "#32770")) {
      f.panelMs = l.at * 1000.0;
    }
  }
  return f;
}

void printRow(const char* name, const Run& run, const Figures* f) {
  std::printf("%-22s %6.2f%% %8.1f", name, 100.0 * run.cpu / std::max(run.wall, 1e-9), run.peakMiB);
  if (!f) {
    std::printf("   (wall %.1f s, exit %d)\n", run.wall, run.status);
    return;
  }
  char click[16] = "-", avMin[16] = "-", avMax[16] = "-";
  if (f->clickMs) std::snprintf(click, sizeof click, "%.1f", *f->clickMs);
  bool measured = false;
  double lo = 0, hi = 0;
  for (const SinkSync& s : f->sink) {
    if (s.measured == 0) continue;
    lo = measured ? std::min(lo, s.minMs) : s.minMs;
    hi = measured ? std::max(hi, s.maxMs) : s.maxMs;
    measured = true;
  }
  if (measured) {
    std::snprintf(avMin, sizeof avMin, "%+.1f", lo);
    std::snprintf(avMax, sizeof avMax, "%+.1f", hi);
  }
  std::printf(" %7zu %8s %7.2f %7.2f %7.2f %8s %8s %8.1f   (wall %.1f s, exit %d)\n", f->frames,
              click, f->median, f->p99, f->max, avMin, avMax, f->panelMs.value_or(-1), run.wall,
              run.status);
}

// Clicks, each by an xdotool of its own, not waited for while the viewer runs: the bench stamps
// the viewer's log lines meanwhile. xdotool's complaints, if any, go to our stderr.
class Clicker {
 public:
  ~Clicker() {
    for (auto& click : clicks_) click->wait();
  }
  void click(int x, int y) {
    support::Launch launch;
    launch.args = {"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"};
    clicks_.push_back(std::make_unique<support::Process>(launch));
  }

 private:
  std::vector<std::unique_ptr<support::Process>> clicks_;
};

double loadAverage() {
  double load = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  return load;
}

struct SdlRun {
  Run run;
  Recording recording;
};

// The viewer with SDL, clicked by xdotool, its sound into `server`'s sink, recorded meanwhile.
SdlRun runSdl(const support::Environment& common, const std::string& log, double limit,
              const SoundServer& server, const MovieFacts& facts) {
  SdlRun result;
  SinkRecorder recorder;
  const bool recording =
      facts.rate > 0 && recorder.start(server.monitor(), facts.rate, facts.channels, server.env());
  support::Environment env = common;
  env["CHANNELS_BACKEND"] = "sdl";
  env["CHANNELS_SCRIPT"] = std::nullopt;
  env.insert(server.env().begin(), server.env().end());
  double panelAt = -1, clicked = -1, quitAt = -1;
  Clicker clicker;
  result.run = runWatched(
      {PLAYBENCH_CHANNELS}, env, log, limit, [&](const std::vector<Line>& lines, double t) {
        bool panel = false, movieWindow = false;
        int closes = 0;
        for (const Line& l : lines) {
          panel |= windowClass(l) == "#32770";
          movieWindow |= windowClass(l) == "KulvoMovie";
          closes += std::holds_alternative<events::MovieClose>(l.event);
        }
        // The panel's window appears a little after the dialog is made;
        // a click that came too early is lost: click again.
        if (panel && panelAt < 0) panelAt = t;
        if (panel && !movieWindow && t - panelAt > 1 && (clicked < 0 || t - clicked > 3)) {
          clicker.click(285, 170);
          clicked = t;
        }
        if (closes >= 2 && quitAt < 0) quitAt = t + 0.5;
        if (quitAt >= 0 && t > quitAt) {
          clicker.click(320, 310);
          quitAt = t + 3;
        }
      });
  if (recording) result.recording = recorder.stop();
  return result;
}

void printSink(const char* name, const Figures& f) {
  for (size_t i = 0; i < f.sink.size(); ++i) {
    const SinkSync& s = f.sink[i];
    std::printf("  %s, movie %zu: sound received %llu of %llu samples", name, i + 1,
                static_cast<unsigned long long>(s.received),
                static_cast<unsigned long long>(s.expected));
    if (s.received < s.expected)
      std::printf(" (the last %llu missing)",
                  static_cast<unsigned long long>(s.expected - s.received));
    if (s.measured > 0)
      std::printf("; A/V over %zu frames: min %+.1f, median %+.1f, max %+.1f ms\n", s.measured,
                  s.minMs, s.medianMs, s.maxMs);
    else
      std::printf("; its sound not found at the sink\n");
  }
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
  // The viewer sees no Wine prefix, mounted disc or setting of this machine's, only the disc
  // above, on the real clock.
  support::Environment common = support::isolatedHeadless(dir.string());
  common["CHANNELS_CLOCK"] = "real";
  common["CHANNELS_DRIVES"] = "E:=" + (dir / "disc").string();
  const double limit = 2 * length + 30;

  std::printf("movie %s: %u frames, %.3f ms a frame, %.1f s; %s\n", moviePath.c_str(),
              facts->frames, facts->periodUs / 1000, length,
              facts->rate ? (std::to_string(facts->rate) + " Hz sound").c_str() : "silent");
  std::printf("load average at the start: %.2f (2 cores shared with other work)\n\n",
              loadAverage());
  std::printf("%-22s %7s %8s %7s %8s %7s %7s %7s %8s %8s %8s\n", "run", "CPU", "peakMiB", "frames",
              "click ms", "med ms", "p99 ms", "max ms", "A/V min", "A/V max", "panel ms");

  Run headless = runWatched({PLAYBENCH_CHANNELS}, common, log, limit, nullptr);
  Figures hf = analyse(headless, *facts, true);
  printRow("channels headless", headless, &hf);

  std::optional<support::VirtualDisplay> xvfb;
  if (withSdl || withFfplay) xvfb.emplace();
  const bool shown = xvfb && xvfb->started();
  if (shown) setenv("DISPLAY", xvfb->name().c_str(), 1);  // for every program from here on
  if ((withSdl || withFfplay) && !shown) std::fprintf(stderr, "playbench: no Xvfb\n");
  // The sound servers need a sink rate; a silent movie plays at a common one.
  const uint32_t sinkRate = facts->rate ? facts->rate : 44100;
  const uint16_t sinkChannels = facts->channels ? facts->channels : 2;
  std::vector<std::pair<std::string, Figures>> sinkFigures;
  for (const char* kind : {"pulseaudio", "pipewire"}) {
    const bool sdlRow = withSdl && shown;
    const bool ffplayRows = withFfplay && shown && !std::strcmp(kind, "pulseaudio");
    if (!sdlRow && !ffplayRows) continue;
    const std::string name = std::string("SDL, ") + kind;
    SoundServer server(kind, dir / kind);
    if (!server.start(sinkRate, sinkChannels)) {
      std::printf("%-22s (no %s server: bench/playbench/install-deps.sh installs it)\n",
                  name.c_str(), kind);
      continue;
    }
    if (sdlRow) {
      SdlRun sdl = runSdl(common, log, limit, server, *facts);
      sinkFigures.emplace_back(name, analyse(sdl.run, *facts, false, &sdl.recording));
      printRow(name.c_str(), sdl.run, &sinkFigures.back().second);
    }
    if (ffplayRows) {
      Run played = runWatched({"ffplay", "-autoexit", "-loglevel", "error", moviePath},
                              server.env(), "", limit, nullptr);
      printRow("ffplay (Xvfb)", played, nullptr);
      Run nodisp = runWatched({"ffplay", "-nodisp", "-autoexit", "-loglevel", "error", moviePath},
                              server.env(), "", limit, nullptr);
      printRow("ffplay -nodisp", nodisp, nullptr);
    }
  }
  std::printf("\ngoals: pacing p99 <= 5 ms and max <= 20 ms; A/V within 20 ms throughout\n");
  const auto soundFrames =
      static_cast<unsigned long long>(facts->channels ? facts->sound.size() / facts->channels : 0);
  std::printf("sound: headless played %llu samples of %llu (two plays of %llu)\n",
              static_cast<unsigned long long>(hf.samplesPlayed), 2 * soundFrames, soundFrames);
  for (const auto& [name, f] : sinkFigures) printSink(name.c_str(), f);
  std::printf("load average at the end: %.2f\n", loadAverage());
  // A sound server may still be removing its own files as it ends: try again rather than fail.
  std::error_code error;
  for (int attempt = 0; attempt < 3; ++attempt) {
    fs::remove_all(dir, error);
    if (!error) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  if (error)
    std::fprintf(stderr, "playbench: %s is left: %s\n", dir.c_str(), error.message().c_str());
  return headless.ok ? 0 : 1;
}

}  // namespace playbench

int main(int argc, char** argv) { return playbench::benchMain(argc, argv); }
