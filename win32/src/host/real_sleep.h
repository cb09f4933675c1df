// The real clock's sleep, as the platform sleeps: until `when` (CLOCK_MONOTONIC, in the
// program clock's 100 ns units).
#pragma once

#include <cstdint>

namespace win32 {

void sleepUntil(int64_t when);

}  // namespace win32
