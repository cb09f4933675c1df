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

TEST(Pacing, FollowsTheSoundBeyondTheTolerance) {
  Pacer pacer(1000000, 10000);           // 1 tick = 1 microsecond
  pacer.follow(500000, 500000 - 14000);  // within the tolerance: exact times stay
  EXPECT_EQ(pacer.correction(), 0);
  EXPECT_EQ(pacer.due(5), 500000);
  // A device that has not started yet, or lags 40 ms: the picture waits for it at once.
  pacer.follow(70000, 0);
  EXPECT_EQ(pacer.correction(), 70000);
  pacer.follow(600000, 530000);
  EXPECT_EQ(pacer.correction(), 70000);  // now with the sound
  pacer.follow(600000, 500000);
  EXPECT_EQ(pacer.correction(), 100000);
  EXPECT_EQ(pacer.due(5), 500000 + 100000);
  // Sound 40 ms ahead of the picture brings it forward 1 ms a frame, into the tolerance.
  for (int frame = 1; frame <= 100; ++frame) {
    pacer.follow(600000, 540000);
    EXPECT_EQ(pacer.correction(), 100000 - 1000 * std::min(frame, 26));
  }
}

}  // namespace
}  // namespace vid
