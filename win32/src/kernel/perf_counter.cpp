// The performance counter: the program's clock, at 10 MHz.
#include "host/program_clock.h"
#include "win32_api.h"

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  // Counter differences divided by this give seconds.
  frequency->QuadPart = win32::kClockTicksPerSecond;
  return TRUE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) {
    SetLastError(ERROR_NOACCESS);
    return FALSE;
  }
  // Read from the same clock whose rate the frequency reports.
  count->QuadPart = win32::clockNow();
  return TRUE;
}
