/*
 * Waitable timer state and the Win32 calls that create, arm and cancel a timer. SetWaitableTimer
 * turns the due time into program-clock ticks and hands it to set. No thread runs the timer: its
 * signalled state changes only when tryAcquire calls update with the current time. The handle
 * table owns each timer from creation.
 */
#include "waitable_timer.h"

#include <time.h>

#include "host/program_clock.h"

namespace win32 {

void WaitableTimer::set(int64_t when, int64_t period) {
  signalled_ = false;
  due_ = when;
  period_ = period;
}

void WaitableTimer::update(int64_t now) {
  // Does nothing until the due time is reached, or when cancelled or never set.
  if (!due_ || now < *due_) return;
  signalled_ = true;
  if (period_ > 0) {
    // Periods missed while nobody waited are not made up.
    *due_ += ((now - *due_) / period_ + 1) * period_;
  } else {
    // A one-shot timer fires once and is then unset.
    due_.reset();
  }
}

bool WaitableTimer::tryAcquire(int64_t now) {
  update(now);
  if (!signalled_) return false;
  // A manual-reset timer stays signalled for every later wait until it is set again.
  if (!manualReset_) signalled_ = false;
  return true;
}

}  // namespace win32

HANDLE WINAPI CreateWaitableTimerA(LPSECURITY_ATTRIBUTES, BOOL manualReset, LPCSTR name) {
  if (name) {  // named objects are not supported
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The handle table takes ownership; the timer lives until CloseHandle.
  return win32::addHandle(std::make_unique<win32::WaitableTimer>(manualReset != FALSE));
}

BOOL WINAPI SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period,
                             PTIMERAPCROUTINE completion, LPVOID, BOOL) {
  auto* t = win32::findKernelObjectOf<win32::WaitableTimer>(timer);
  if (!t) return FALSE;
  // No completion routines: nothing here waits alertably.
  if (!dueTime || period < 0 || completion) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t now = win32::clockNow();
  int64_t when;
  if (dueTime->QuadPart < 0) {
    // A relative time is negative, so subtracting it adds its size to now, taken as clock ticks
    // with no conversion.
    when = now - dueTime->QuadPart;
  } else {
    // An absolute time: 100 ns units since 1601, compared with the wall clock.
    constexpr int64_t kUnixEpoch = 116444736000000000LL;
    timespec wall;
    clock_gettime(CLOCK_REALTIME, &wall);
    int64_t wallNow =
        kUnixEpoch + static_cast<int64_t>(wall.tv_sec) * 10000000 + wall.tv_nsec / 100;
    // Only the distance from the wall clock's present is kept; a time already past gives a due
    // time before now, which fires at once.
    when = now + (dueTime->QuadPart - wallNow);
  }
  // The period is given in milliseconds and stored in clock ticks.
  t->set(when, static_cast<int64_t>(period) * win32::kClockTicksPerMs);
  return TRUE;
}

BOOL WINAPI CancelWaitableTimer(HANDLE timer) {
  auto* t = win32::findKernelObjectOf<win32::WaitableTimer>(timer);
  if (!t) return FALSE;
  t->cancel();
  return TRUE;
}
