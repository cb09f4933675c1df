#include "program_clock.h"

#include <errno.h>
#include <sched.h>
#include <sys/prctl.h>
#include <time.h>

#include <atomic>
#include <vector>

#include "settings.h"

namespace win32 {
namespace {

std::atomic<int64_t> g_virtualNow{0};

int64_t monotonicNow() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * kClockTicksPerSecond + now.tv_nsec / 100;
}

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

std::vector<std::function<void()>>& listeners() {
  static std::vector<std::function<void()>> listeners;
  return listeners;
}

}  // namespace

int64_t clockNow() { return currentSettings().virtualClock ? g_virtualNow.load() : monotonicNow(); }

void passTimeUntil(int64_t when) {
  if (currentSettings().virtualClock) {
    if (when > g_virtualNow.load()) g_virtualNow.store(when);
  } else {
    static const bool exactWakeUps = wakeUpOnTime();
    (void)exactWakeUps;
    timespec until{static_cast<time_t>(when / kClockTicksPerSecond),
                   static_cast<long>(when % kClockTicksPerSecond * 100)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
  }
  notifyTimePassed();
}

void addTimeListener(std::function<void()> listener) { listeners().push_back(std::move(listener)); }

void notifyTimePassed() {
  for (const auto& listener : listeners()) listener();
}

}  // namespace win32
