// waveOut on the headless device: it plays at exactly its rate on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "win32_api.h"

namespace {

// For PCM the block align is channels × bits / 8 bytes per frame, for example 2 × 16 / 8 = 4, and
// the byte rate is the sample rate × the block align.
WAVEFORMATEX pcm(DWORD rate, WORD channels, WORD bits) {
  WAVEFORMATEX f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = channels;
  f.nSamplesPerSec = rate;
  f.wBitsPerSample = bits;
  f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  f.nAvgBytesPerSec = rate * f.nBlockAlign;
  return f;
}

// The position is asked for in samples, and the checks require that the device neither fails nor
// answers in another unit.
DWORD samples(HWAVEOUT w) {
  MMTIME time{};
  time.wType = TIME_SAMPLES;
  EXPECT_EQ(waveOutGetPosition(w, &time, sizeof time), MMSYSERR_NOERROR);
  EXPECT_EQ(time.wType, static_cast<UINT>(TIME_SAMPLES));
  return time.u.sample;
}

// The header's lpData points into data, and the header is prepared on the device when the Buffer
// is built, so it can be written straight away.
struct Buffer {
  std::vector<char> data;
  WAVEHDR header{};
  Buffer(HWAVEOUT w, size_t bytes) : data(bytes, 0) {
    header.lpData = data.data();
    header.dwBufferLength = static_cast<DWORD>(bytes);
    EXPECT_EQ(waveOutPrepareHeader(w, &header, sizeof header), MMSYSERR_NOERROR);
  }
  void write(HWAVEOUT w) { ASSERT_EQ(waveOutWrite(w, &header, sizeof header), MMSYSERR_NOERROR); }
  bool done() const { return header.dwFlags & WHDR_DONE; }
  bool queued() const { return header.dwFlags & WHDR_INQUEUE; }
};

// At 22050 Hz, mono, 8 bits, one frame is one byte, so each 2205-byte buffer lasts 100 ms.
TEST(WaveOut, PlaysAtItsRateStopsWhenDryAndGoesOnWithMore) {
  WAVEFORMATEX format = pcm(22050, 1, 8);
  HWAVEOUT w = nullptr;
  ASSERT_EQ(waveOutOpen(&w, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  Buffer a(w, 2205), b(w, 2205);  // 100 ms each
  EXPECT_EQ(samples(w), 0u);
  a.write(w);
  b.write(w);
  EXPECT_TRUE(a.queued());
  Sleep(50);
  // 22050 × 0.05 = 1102.5, and the position counts whole frames only, so it is 1102.
  EXPECT_EQ(samples(w), 1102u);  // 22050 x 0.05, whole frames
  EXPECT_FALSE(a.done());
  Sleep(50);
  EXPECT_TRUE(a.done());  // marked while the program slept
  EXPECT_FALSE(a.queued());
  EXPECT_FALSE(b.done());
  EXPECT_EQ(samples(w), 2205u);
  // b ends 100 ms into this sleep, and the position then stays at 4410 while nothing is queued.
  Sleep(500);  // runs dry after 100 ms
  EXPECT_EQ(samples(w), 4410u);
  EXPECT_TRUE(b.done());
  a.write(w);  // starts again from here
  Sleep(20);
  // 20 ms at 22050 Hz is 441 more samples, counted on from where playback stopped.
  EXPECT_EQ(samples(w), 4410u + 441u);
  // While a is still queued, both closing the device and unpreparing a are refused.
  EXPECT_EQ(waveOutClose(w), static_cast<MMRESULT>(WAVERR_STILLPLAYING));
  EXPECT_EQ(waveOutUnprepareHeader(w, &a.header, sizeof a.header),
            static_cast<MMRESULT>(WAVERR_STILLPLAYING));
  // Reset: everything done at once, the position back to 0.
  EXPECT_EQ(waveOutReset(w), MMSYSERR_NOERROR);
  EXPECT_TRUE(a.done());
  EXPECT_EQ(samples(w), 0u);
  // With nothing queued after the reset, sleeping does not move the position.
  Sleep(100);
  EXPECT_EQ(samples(w), 0u);
  EXPECT_EQ(waveOutUnprepareHeader(w, &a.header, sizeof a.header), MMSYSERR_NOERROR);
  // An unprepared header cannot be written, and a closed device refuses a reset as an invalid
  // handle.
  EXPECT_EQ(waveOutWrite(w, &a.header, sizeof a.header), static_cast<MMRESULT>(WAVERR_UNPREPARED));
  EXPECT_EQ(waveOutClose(w), MMSYSERR_NOERROR);
  EXPECT_EQ(waveOutReset(w), static_cast<MMRESULT>(MMSYSERR_INVALHANDLE));
}

// At 44100 Hz, stereo, 16 bits, one frame is 4 bytes. 250 ms is 11025 frames, which is 44100
// bytes.
TEST(WaveOut, PositionInBytesAndMillisecondsFollowsTheFormat) {
  WAVEFORMATEX format = pcm(44100, 2, 16);
  HWAVEOUT w = nullptr;
  ASSERT_EQ(waveOutOpen(&w, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  Buffer a(w, 44100 * 4);
  a.write(w);
  Sleep(250);
  MMTIME time{};
  time.wType = TIME_BYTES;
  waveOutGetPosition(w, &time, sizeof time);
  EXPECT_EQ(time.u.cb, 11025u * 4);
  time.wType = TIME_MS;
  waveOutGetPosition(w, &time, sizeof time);
  EXPECT_EQ(time.u.ms, 250u);
  waveOutReset(w);
  EXPECT_EQ(waveOutClose(w), MMSYSERR_NOERROR);
}

// Refused opens: 12-bit samples, 6 channels, a zero rate, a callback-function flag and device 7.
// Each one must also leave the handle null.
TEST(WaveOut, OpenRefusesWhatItCannotPlay) {
  struct Case {
    UINT device;
    WAVEFORMATEX format;
    DWORD flags;
    MMRESULT result;
  } cases[] = {
      {WAVE_MAPPER, pcm(11025, 1, 12), CALLBACK_NULL, WAVERR_BADFORMAT},
      {WAVE_MAPPER, pcm(11025, 6, 16), CALLBACK_NULL, WAVERR_BADFORMAT},
      {WAVE_MAPPER, pcm(0, 1, 8), CALLBACK_NULL, WAVERR_BADFORMAT},
      {WAVE_MAPPER, pcm(11025, 1, 8), 0x00030000L /* a callback function */, MMSYSERR_INVALFLAG},
      {7, pcm(11025, 1, 8), CALLBACK_NULL, MMSYSERR_BADDEVICEID},
  };
  for (const Case& c : cases) {
    HWAVEOUT w = nullptr;
    EXPECT_EQ(waveOutOpen(&w, c.device, &c.format, 0, 0, c.flags), c.result);
    EXPECT_EQ(w, nullptr);
  }
  WAVEFORMATEX adpcm = pcm(11025, 1, 8);
  // A format tag other than PCM is refused.
  adpcm.wFormatTag = 2;
  HWAVEOUT w = nullptr;
  EXPECT_EQ(waveOutOpen(&w, WAVE_MAPPER, &adpcm, 0, 0, CALLBACK_NULL),
            static_cast<MMRESULT>(WAVERR_BADFORMAT));
  // Raising and lowering the timer resolution by 1 ms both report success.
  EXPECT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
}

}  // namespace
