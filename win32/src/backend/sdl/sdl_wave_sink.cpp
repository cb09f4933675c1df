// The SDL audio device. SDL's audio thread takes the bytes from a queue of its own, a device
// buffer at a time. The position follows what is heard: each buffer taken is played after the
// ones taken before it, from when it was taken at the earliest, so the position is where that
// play-out schedule stands now. The device buffer holds about 25 ms: a sound server sizes its
// stream's buffer after it (PulseAudio), so a smaller one runs dry whenever a busy machine keeps
// SDL's thread waiting and falls further behind each time, and a larger one makes the sound's
// start later by as much.
#include "sdl_wave_sink.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

#include "host/program_clock.h"
#include "host/report.h"
#include "sdl_subsystem.h"

namespace win32 {
namespace {

class SdlWaveSink : public WaveSink {
 public:
  SdlWaveSink(const WAVEFORMATEX& format, uint8_t silence, SdlSubsystem audio)
      : audio_(std::move(audio)),
        rate_(format.nSamplesPerSec),
        blockAlign_(format.nBlockAlign),
        silence_(silence) {}

  ~SdlWaveSink() override {
    if (device_) {
      drainDevice();
      SDL_CloseAudioDevice(device_);  // waits for the audio thread to finish
    }
  }

  static std::unique_ptr<SdlWaveSink> open(const WAVEFORMATEX& format) {
    SdlSubsystem audio(SDL_INIT_AUDIO);
    if (!audio.started()) {
      report(std::string("no sound: ") + SDL_GetError());
      return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(format.nSamplesPerSec);
    want.format = format.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(format.nChannels);
    // A power of two near 25 ms of sound.
    Uint16 samples = 64;
    while (samples < format.nSamplesPerSec / 50) samples = static_cast<Uint16>(samples * 2);
    want.samples = samples;
    want.callback = &SdlWaveSink::fill;
    std::unique_ptr<SdlWaveSink> sink(
        new SdlWaveSink(format, format.wBitsPerSample == 8 ? 0x80 : 0, std::move(audio)));
    want.userdata = sink.get();
    // SDL converts from the movie's format to the device's.
    sink->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (sink->device_ == 0) {
      report(std::string("no sound: ") + SDL_GetError());
      return nullptr;
    }
    return sink;
  }

  void write(const uint8_t* data, uint32_t bytes) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.insert(queue_.end(), data, data + bytes);
    }
    if (!started_) start();
  }

  uint64_t playedFrames() override {
    std::lock_guard<std::mutex> lock(mutex_);
    const int64_t now = clockNow();
    // The latest buffer that has begun to sound; the ones before it have been heard whole.
    uint64_t heard = takenFrames_;
    for (auto b = buffers_.rbegin(); b != buffers_.rend(); ++b) {
      heard = b->takenBefore;
      if (b->start <= now) {
        const auto sounding = static_cast<uint64_t>(now - b->start) * rate_ / kClockTicksPerSecond;
        heard += std::min(sounding, b->frames);
        break;
      }
    }
    return heard;
  }

  void reset() override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Sound that was all taken is let through the device's own buffers before it closes;
    // sound that is dropped is not waited for.
    pendingTail_ = queue_.empty() && takenFrames_ > 0;
    queue_.clear();
    takenFrames_ = 0;
    buffers_.clear();
  }

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int length) {
    static_cast<SdlWaveSink*>(self)->fill(stream, static_cast<size_t>(length));
  }

  // Keeps the device running on silence until what it was last given has gone through the
  // buffers behind it (SDL's, the sound server's), which closing would throw away: the server
  // asks for more only as it plays, so a few buffers of silence taken mean the sound is out.
  void drainDevice() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!pendingTail_) return;
    silentFills_ = 0;
    filled_.wait_for(lock, std::chrono::milliseconds(kMostDrainMs),
                     [this] { return silentFills_ >= kDrainFills; });
  }

  // The device runs from the first sound written, which its first buffer takes. A sound server
  // may take its time to start a new stream (an idle one asks for the stream's second buffer
  // only once it wakes, which can be most of a second later); the write returns once it has
  // started, so that the caller's clock does not run ahead of the sound. A server that does not
  // start within the bound is left to catch up.
  void start() {
    started_ = true;
    SDL_PauseAudioDevice(device_, 0);
    std::unique_lock<std::mutex> lock(mutex_);
    filled_.wait_for(lock, std::chrono::milliseconds(kMostStartMs), [this] { return fills_ >= 2; });
  }

  void fill(Uint8* stream, size_t length) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++fills_;
    if (queue_.empty()) ++silentFills_;
    filled_.notify_all();
    size_t bytes = std::min(length, queue_.size());
    bytes -= bytes % blockAlign_;
    std::copy(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(bytes), stream);
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(bytes));
    std::memset(stream + bytes, silence_, length - bytes);
    const int64_t now = clockNow();
    const int64_t start = buffers_.empty() ? now : std::max(now, buffers_.back().end);
    const auto duration = static_cast<int64_t>(length / blockAlign_ * kClockTicksPerSecond / rate_);
    if (buffers_.size() == kScheduled) buffers_.pop_front();
    buffers_.push_back({start, start + duration, takenFrames_, bytes / blockAlign_});
    takenFrames_ += bytes / blockAlign_;
  }

  // Silent buffers the device takes before it is closed, and the longest wait for them.
  static constexpr int kDrainFills = 4;
  static constexpr int kMostDrainMs = 500;
  static constexpr int kMostStartMs = 2000;

  SdlSubsystem audio_;  // ends after the device is closed
  SDL_AudioDeviceID device_ = 0;
  uint64_t rate_;
  uint32_t blockAlign_;
  uint8_t silence_;
  std::mutex mutex_;
  std::deque<uint8_t> queue_;
  uint64_t takenFrames_ = 0;
  // The last buffers taken, in order: when each sounds, and the queued frames it holds.
  struct Scheduled {
    int64_t start, end;
    uint64_t takenBefore, frames;
  };
  static constexpr size_t kScheduled = 16;
  std::deque<Scheduled> buffers_;
  bool pendingTail_ = false;
  int silentFills_ = 0;
  uint64_t fills_ = 0;
  bool started_ = false;            // the device is unpaused (the program's thread alone reads it)
  std::condition_variable filled_;  // after each fill
};

}  // namespace

std::unique_ptr<WaveSink> openSdlWaveSink(const WAVEFORMATEX& format) {
  return SdlWaveSink::open(format);
}

}  // namespace win32
