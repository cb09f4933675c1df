// Sleep. On the virtual clock (CHANNELS_CLOCK=virtual, the headless default) time jumps by
// the interval at once. What the program has drawn is on the screen while it sleeps, and the
// user's input goes on arriving (the headless script runs).
#include <sched.h>

#include "backend/backend.h"
#include "host/program_clock.h"
#include "win32_api.h"

void WINAPI Sleep(DWORD ms) {
  if (ms == 0) {
    sched_yield();
    return;
  }
  win32::currentBackend().passTime(win32::clockNow() +
                                   static_cast<int64_t>(ms) * win32::kClockTicksPerMs);
  win32::notifyTimePassed();
}
