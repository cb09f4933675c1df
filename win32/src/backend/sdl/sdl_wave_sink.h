#pragma once

#include <memory>

#include "backend/wave_sink.h"

namespace win32 {

// The SDL audio device, which plays through the sound server; null when there is none.
std::unique_ptr<WaveSink> openSdlWaveSink(const WAVEFORMATEX& format);

}  // namespace win32
