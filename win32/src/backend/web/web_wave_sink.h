#pragma once

#include <memory>

#include "backend/wave_sink.h"

namespace win32 {

// A sound device of the page: Web Audio on the real clock; on the virtual clock one that
// plays silently at the program clock's pace, as in a headless run. Either way the sample
// frames it plays are counted in the page's channels.samplesPlayed.
std::unique_ptr<WaveSink> openWebWaveSink(const WAVEFORMATEX& format);

}  // namespace win32
