// Frame due times and how they follow the sound.
#include "pacing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vid {
namespace {

TEST(Pacing, FramesAreDueAtExactMultiplesOfThePeriod) {
  struct Case {
    uint64_t frequency;
    uint32_t period;  // 10 microsecond units
    uint32_t frame;
    int64_t due;
  } cases[] = {
      {10000000, 6667, 3, 3 * 666700},  // 15 fps given as -6667: no rounded rate
      {10000000, 10000, 1000000, 1000000ll * 1000000},
      {3579545, 4000, 7, 1002273},  // 7 * 40 ms = 1002272.6 ticks, rounded up
      {10000000, 2147483648u, 16777215, 16777215ll * 2147483648ll * 100},
  };
  for (const Case& c : cases) {
    const Pacer pacer(c.frequency, c.period);
    EXPECT_EQ(pacer.due(c.frame), c.due) << c.frequency << " " << c.period << " " << c.frame;
    EXPECT_EQ(pacer.due(0), 0);
  }
}

TEST(Pacing, MicrosecondsAndTicks) {
  const Pacer qpc(3579545, 1000);
  EXPECT_EQ(qpc.microseconds(3579545ll * 5000), 5000ll * 1000000);
  EXPECT_EQ(qpc.ticks(1), 4);  // 3.58 ticks, rounded up
  EXPECT_EQ(qpc.microseconds(qpc.ticks(123456789)), 123456789);
}

// The device as the movie sees it once a frame (66 ms apart here): its position and what has
// been written. 1 tick = 1 microsecond, 1 sample frame = 1 ms.
TEST(Pacing, FollowsADeviceOnlyWhilePlaysWhatItWasGiven) {
  Pacer pacer(1000000, 6600);
  struct Step {
    uint64_t position, written;
    int64_t correction;
    const char* what;
  } steps[] = {
      {0, 0, 0, "nothing written yet"},
      {0, 1000, 0, "starting: the picture does not wait"},
      {0, 1000, 0, "still starting"},
      {50, 1000, 0, "seen playing: its time counts from here"},
      {50 + 66 - 14, 1000, 0, "14 ms behind: within the tolerance"},
      {50 + 132 - 40, 1000, 40000, "40 ms behind: the picture waits at once"},
      {50 + 198 - 40, 1000, 40000, "in step again"},
      {1000, 1000, 40000, "ran dry: no lag"},
      {1000, 1000, 40000, "dry"},
      {1000, 2000, 40000, "written again, starting: no lag"},
      {1005, 2000, 40000, "seen playing again"},
      {1005 + 66, 2000, 40000, "in step"},
  };
  int64_t now = 0;
  for (const Step& step : steps) {
    pacer.follow(now, step.position, step.written, 1000);
    EXPECT_EQ(pacer.correction(), step.correction) << step.what;
    now += 66000;
  }
  // 40 ms ahead of the picture brings it forward 1 ms a frame, into the tolerance.
  uint64_t position = 1005 + 66 + 40;
  for (int frame = 1; frame <= 40; ++frame) {
    position += 66;
    pacer.follow(now, position, 5000, 1000);
    EXPECT_EQ(pacer.correction(), 40000 - 1000 * std::min(frame, 26)) << "frame " << frame;
    now += 66000;
  }
  EXPECT_EQ(pacer.due(5), 5 * 66000 + 14000);
}

}  // namespace
}  // namespace vid
