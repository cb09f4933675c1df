// Sound output through the wave mapper, for PCM sound with no callbacks. Written buffers are
// played in order; a buffer is marked done once the device has played past its end, which is
// noticed in each waveOut call and after each wait of the program.
#include <deque>
#include <memory>

#include "backend/backend.h"
#include "host/handle_table.h"
#include "host/program_clock.h"

namespace win32 {
namespace {

struct WaveOut {
  WAVEFORMATEX format;
  std::unique_ptr<WaveSink> sink;
  struct Queued {
    LPWAVEHDR header;
    uint64_t end;  // byte offset of its end in what was written since the last reset
  };
  std::deque<Queued> queue;
  uint64_t written = 0;

  uint64_t playedBytes() { return sink->playedFrames() * format.nBlockAlign; }

  void markPlayed() {
    uint64_t played = playedBytes();
    while (!queue.empty() && queue.front().end <= played) {
      done(queue.front().header);
      queue.pop_front();
    }
  }

  static void done(LPWAVEHDR header) {
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
  }
};

// Never torn down: a device still open when the program ends goes with the process, as the
// backend does, instead of waiting for its sound to play out.
HandleTable<WaveOut, HWAVEOUT>& open() {
  static auto* open = new HandleTable<WaveOut, HWAVEOUT>(kFirstWaveHandle);
  return *open;
}

WaveOut* find(HWAVEOUT handle) { return open().Find(handle); }

bool playable(const WAVEFORMATEX* f) {
  return f->wFormatTag == WAVE_FORMAT_PCM && (f->nChannels == 1 || f->nChannels == 2) &&
         (f->wBitsPerSample == 8 || f->wBitsPerSample == 16) && f->nSamplesPerSec > 0 &&
         f->nBlockAlign == f->nChannels * f->wBitsPerSample / 8;
}

}  // namespace
}  // namespace win32

using win32::find;
using win32::WaveOut;

MMRESULT WINAPI waveOutOpen(LPHWAVEOUT waveOut, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR,
                            DWORD_PTR, DWORD flags) {
  if (deviceId != WAVE_MAPPER && deviceId != 0) return MMSYSERR_BADDEVICEID;
  if (!waveOut || !format) return MMSYSERR_INVALPARAM;
  if (flags != CALLBACK_NULL) return MMSYSERR_INVALFLAG;
  if (!win32::playable(format)) return WAVERR_BADFORMAT;
  std::unique_ptr<win32::WaveSink> sink = win32::currentBackend().openWaveSink(*format);
  if (!sink) return MMSYSERR_NODRIVER;
  static const bool listening = [] {
    win32::addTimeListener([] { win32::open().ForEach([](WaveOut& w) { w.markPlayed(); }); });
    return true;
  }();
  (void)listening;
  *waveOut = win32::open().Add(std::make_unique<WaveOut>(WaveOut{*format, std::move(sink), {}, 0}));
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutPrepareHeader(HWAVEOUT waveOut, LPWAVEHDR header, UINT size) {
  if (!find(waveOut)) return MMSYSERR_INVALHANDLE;
  if (!header || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->dwFlags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutUnprepareHeader(HWAVEOUT waveOut, LPWAVEHDR header, UINT size) {
  WaveOut* w = find(waveOut);
  if (!w) return MMSYSERR_INVALHANDLE;
  if (!header || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  w->markPlayed();
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->dwFlags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutWrite(HWAVEOUT waveOut, LPWAVEHDR header, UINT size) {
  WaveOut* w = find(waveOut);
  if (!w) return MMSYSERR_INVALHANDLE;
  if (!header || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  w->markPlayed();
  header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
  // Only whole sample frames play.
  uint32_t bytes = header->dwBufferLength - header->dwBufferLength % w->format.nBlockAlign;
  w->sink->write(reinterpret_cast<const uint8_t*>(header->lpData), bytes);
  w->written += bytes;
  w->queue.push_back({header, w->written});
  w->markPlayed();  // an empty buffer is done at once
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutGetPosition(HWAVEOUT waveOut, LPMMTIME time, UINT size) {
  WaveOut* w = find(waveOut);
  if (!w) return MMSYSERR_INVALHANDLE;
  if (!time || size < sizeof(MMTIME)) return MMSYSERR_INVALPARAM;
  w->markPlayed();
  uint64_t frames = w->sink->playedFrames();
  switch (time->wType) {
    case TIME_SAMPLES:
      time->u.sample = static_cast<DWORD>(frames);
      break;
    case TIME_MS:
      time->u.ms = static_cast<DWORD>(frames * 1000 / w->format.nSamplesPerSec);
      break;
    default:  // other formats are given in bytes, as the mapper does
      time->wType = TIME_BYTES;
      time->u.cb = static_cast<DWORD>(frames * w->format.nBlockAlign);
  }
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutReset(HWAVEOUT waveOut) {
  WaveOut* w = find(waveOut);
  if (!w) return MMSYSERR_INVALHANDLE;
  w->sink->reset();
  for (const WaveOut::Queued& q : w->queue) WaveOut::done(q.header);
  w->queue.clear();
  w->written = 0;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutClose(HWAVEOUT waveOut) {
  WaveOut* w = find(waveOut);
  if (!w) return MMSYSERR_INVALHANDLE;
  w->markPlayed();
  if (!w->queue.empty()) return WAVERR_STILLPLAYING;
  win32::open().Remove(waveOut);
  return MMSYSERR_NOERROR;
}
