/*
 * Gives the program's time in 100 ns ticks: from CLOCK_MONOTONIC, or, when the settings choose the
 * virtual clock, from an atomic count that only passTimeUntil advances. After each wait, every
 * listener is called in the order it was added.
 */
#include "program_clock.h"

#include <time.h>

#include <atomic>
#include <vector>

#include "real_sleep.h"
#include "settings.h"

namespace win32 {
namespace {

std::atomic<int64_t> g_virtualNow{0};

int64_t monotonicNow() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // 2 s and 500000000 ns give 25000000 ticks.
  return static_cast<int64_t>(now.tv_sec) * kClockTicksPerSecond + now.tv_nsec / 100;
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
    sleepUntil(when);
  }
  notifyTimePassed();
}

void addTimeListener(std::function<void()> listener) { listeners().push_back(std::move(listener)); }

void notifyTimePassed() {
  for (const auto& listener : listeners()) listener();
}

}  // namespace win32
