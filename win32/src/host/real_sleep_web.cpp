// In the browser the program runs on the page's own thread: a sleep hands the page its turn
// (emscripten_sleep unwinds the stack through Asyncify and resumes from a timer), so that it
// paints, plays sound and hears input meanwhile.
#include <emscripten.h>

#include "program_clock.h"
#include "real_sleep.h"

namespace win32 {

void sleepUntil(int64_t when) {
  const int64_t left = when - clockNow();
  if (left > 0)
    emscripten_sleep(static_cast<unsigned>((left + kClockTicksPerMs - 1) / kClockTicksPerMs));
}

}  // namespace win32
