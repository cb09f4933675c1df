/*
 * Opens the sound output of the browser build. When the settings ask for a virtual clock, it
 * returns the headless sink. Otherwise it returns a Web Audio sink whose every call is an EM_JS
 * bridge to the page's Module.channels object, keyed by the integer the page returned when the
 * sound was opened. Written bytes reach the page as a HEAPU8 subarray over the given heap range.
 */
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
  // The page reports the played count as a double, and this truncates it to whole frames.
  uint64_t playedFrames() override { return static_cast<uint64_t>(pageSoundPlayed(sound_)); }
  void reset() override { resetPageSound(sound_); }

 private:
  int sound_;
};

}  // namespace

std::unique_ptr<WaveSink> openWebWaveSink(const WAVEFORMATEX& format) {
  // Only 8- and 16-bit formats get a sink; any other depth gives null before either kind of sink
  // is chosen.
  if (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) return nullptr;
  if (currentSettings().virtualClock) return openHeadlessWaveSink(format);
  return std::make_unique<WebAudioSink>(format);
}

}  // namespace win32
