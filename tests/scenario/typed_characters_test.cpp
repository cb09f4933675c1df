// Whatever character the keyboard types stops a movie, as on Windows, where every one comes as
// WM_CHAR: punctuation, the keypad's digits, letters of other layouts and characters the code
// page lacks alike.
#include <gtest/gtest.h>

#include "playback_run.h"

namespace {

TEST(TypedCharacters, EachEndsTheChannel) {
  for (const char* typed : {",", "7", "\u00e9", "\u20ac", "\u0436"}) {
    SCOPED_TRACE(typed);
    scenario::PlaybackRun run(scenario::PlaybackRun::DemoChannel(1));
    const scenario::Result result = run.Go(scenario::Channel(1) + "until frame 5\nchar " + typed +
                                           "\nwait 60000\n" + scenario::ClickQuit("640x480x32"));
    EXPECT_EQ(result.exitCode, 0) << result.stderrText;
    const auto movies = scenario::Events(result, "movie");
    ASSERT_EQ(movies.size(), 2u) << "the first movie opened and closed, the second never opened";
    EXPECT_LT(scenario::Events(result, "frame").size(), 10u) << "it stopped at once";
  }
}

}  // namespace
