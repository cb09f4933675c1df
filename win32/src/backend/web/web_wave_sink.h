#pragma once

#include <memory>

#include "backend/wave_sink.h"

namespace win32 {

// A sound device of the page: Web Audio on the real clock; on the virtual clock one that
// plays silently at the program clock's pace, as in a headless run. The page's
// channels.samplesPlayed counts the sample frames Web Audio played.
std::unique_ptr<WaveSink> openWebWaveSink(const WAVEFORMATEX& format);

}  // namespace win32
