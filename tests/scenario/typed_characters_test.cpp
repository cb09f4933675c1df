// Whatever character the keyboard types stops a movie, as on Windows, where every one comes as
// WM_CHAR: punctuation, the keypad's digits, letters of other layouts and characters the code
// page lacks alike.
#include <gtest/gtest.h>

#include "playback_run.h"

namespace {

TEST(TypedCharacters, EachEndsTheChannel) {
  for (const char* typed : {",", "7", "\u00e9", "\u20ac", "\u0436"}) {
    SCOPED_TRACE(typed);
    scenario::PlaybackRun run(scenario::PlaybackRun::demoChannel(1));
    const scenario::Result result = run.go(scenario::channel(1) + "until frame 5\nchar " + typed +
                                           "\nwait 60000\n" + scenario::clickQuit("640x480x32"));
    EXPECT_EQ(result.exitCode, 0) << result.stderrText;
    EXPECT_EQ(scenario::eventsOf<events::MovieOpen>(result).size(), 1u)
        << "the first movie opened, the second never did";
    EXPECT_EQ(scenario::eventsOf<events::MovieClose>(result).size(), 1u);
    EXPECT_LT(scenario::eventsOf<events::Frame>(result).size(), 10u) << "it stopped at once";
  }
}

}  // namespace
