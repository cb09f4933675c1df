// The movie's sound output on a device that reports its position in bytes, as a Windows
// driver may when asked for samples: the waveOut functions here stand in for the system's.
#include "wave_output.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plays every buffer the moment it is written.
struct ByteCountingDevice {
  uint64_t bytesPlayed = 0;
} g_device;

HWAVEOUT deviceHandle() { return reinterpret_cast<HWAVEOUT>(&g_device); }

}  // namespace

MMRESULT WINAPI waveOutOpen(LPHWAVEOUT waveOut, UINT, LPCWAVEFORMATEX, DWORD_PTR, DWORD_PTR,
                            DWORD) {
  g_device = {};
  *waveOut = deviceHandle();
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutPrepareHeader(HWAVEOUT, LPWAVEHDR header, UINT) {
  header->dwFlags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutUnprepareHeader(HWAVEOUT, LPWAVEHDR header, UINT) {
  header->dwFlags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutWrite(HWAVEOUT, LPWAVEHDR header, UINT) {
  g_device.bytesPlayed += header->dwBufferLength;
  header->dwFlags |= WHDR_DONE;
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutGetPosition(HWAVEOUT, LPMMTIME time, UINT) {
  time->wType = TIME_BYTES;
  time->u.cb = static_cast<DWORD>(g_device.bytesPlayed);
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutReset(HWAVEOUT) { return MMSYSERR_NOERROR; }

MMRESULT WINAPI waveOutClose(HWAVEOUT) { return MMSYSERR_NOERROR; }

namespace {

TEST(WaveOutput, APositionInBytesCountsWholeSampleFrames) {
  for (uint16_t channels : {1, 2}) {
    vid::WaveOutput output;
    ASSERT_TRUE(output.open({22050, channels}));
    output.write(std::vector<int16_t>(size_t{1000} * channels, 0));
    EXPECT_EQ(output.position(), 1000u) << channels << " channels";
  }
}

}  // namespace
