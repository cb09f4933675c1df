#pragma once

#include <memory>

#include "backend/wave_sink.h"

namespace win32 {

// The headless device: plays at its rate on the program's clock, keeping nothing.
std::unique_ptr<WaveSink> openHeadlessWaveSink(const WAVEFORMATEX& format);

}  // namespace win32
