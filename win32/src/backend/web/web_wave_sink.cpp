#include "web_wave_sink.h"

#include <emscripten.h>

#include "backend/headless/headless_wave_sink.h"
#include "host/settings.h"

EM_JS(int, openPageSound, (int rate, int channels, int bits),
      { return Module.channels.openSound(rate, channels, bits); });
EM_JS(void, writePageSound, (int sound, const uint8_t* data, uint32_t bytes),
      { Module.channels.writeSound(sound, HEAPU8.subarray(data, data + bytes)); });
EM_JS(double, pageSoundPlayed, (int sound), { return Module.channels.soundPlayed(sound); });
EM_JS(void, resetPageSound, (int sound), { Module.channels.resetSound(sound); });
EM_JS(void, closePageSound, (int sound), { Module.channels.closeSound(sound); });
EM_JS(void, countPageSamples, (double frames), { Module.channels.samplesPlayed += frames; });

namespace win32 {
namespace {

// Web Audio: the page schedules each write after the one before and tells how much of it
// the audio clock has passed.
class WebAudioSink : public WaveSink {
 public:
  explicit WebAudioSink(const WAVEFORMATEX& format)
      : sound_(openPageSound(static_cast<int>(format.nSamplesPerSec), format.nChannels,
                             format.wBitsPerSample)) {}
  ~WebAudioSink() override { closePageSound(sound_); }

  void write(const uint8_t* data, uint32_t bytes) override { writePageSound(sound_, data, bytes); }
  uint64_t playedFrames() override { return static_cast<uint64_t>(pageSoundPlayed(sound_)); }
  void reset() override { resetPageSound(sound_); }

 private:
  int sound_;
};

// Counts what the device under it plays into the page's count.
class CountingSink : public WaveSink {
 public:
  explicit CountingSink(std::unique_ptr<WaveSink> device) : device_(std::move(device)) {}

  void write(const uint8_t* data, uint32_t bytes) override { device_->write(data, bytes); }
  uint64_t playedFrames() override {
    const uint64_t played = device_->playedFrames();
    if (played > counted_) countPageSamples(static_cast<double>(played - counted_));
    counted_ = played;
    return played;
  }
  void reset() override {
    playedFrames();
    device_->reset();
    counted_ = 0;
  }

 private:
  std::unique_ptr<WaveSink> device_;
  uint64_t counted_ = 0;
};

}  // namespace

std::unique_ptr<WaveSink> openWebWaveSink(const WAVEFORMATEX& format) {
  if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) return nullptr;
  std::unique_ptr<WaveSink> device;
  if (currentSettings().virtualClock) {
    device = openHeadlessWaveSink(format);
  } else {
    device = std::make_unique<WebAudioSink>(format);
  }
  return std::make_unique<CountingSink>(std::move(device));
}

}  // namespace win32
