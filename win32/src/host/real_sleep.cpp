#include "real_sleep.h"

#include <errno.h>
#include <sched.h>
#include <sys/prctl.h>
#include <time.h>

#include "program_clock.h"

namespace win32 {
namespace {

// A frame due at a given moment should be woken then. The kernel may let a sleep run up to
// 50 us over by default, to batch wake-ups; and on a busy machine a woken thread may wait for
// others' time slices. Where the user may (a real-time priority limit, as desktops grant sound
// and video programs), the thread sleeps at the lowest round-robin real-time priority, which is
// woken ahead of ordinary work; it sleeps nearly all the time, and the kernel's real-time
// throttling bounds it if it did not.
bool wakeUpOnTime() {
  prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
  sched_param lowest{};
  lowest.sched_priority = sched_get_priority_min(SCHED_RR);
  return sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &lowest) == 0;
}

}  // namespace

void sleepUntil(int64_t when) {
  static const bool exactWakeUps = wakeUpOnTime();
  (void)exactWakeUps;
  timespec until{static_cast<time_t>(when / kClockTicksPerSecond),
                 static_cast<long>(when % kClockTicksPerSecond * 100)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace win32
