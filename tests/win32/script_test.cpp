// The headless input script.
#include "backend/headless/script.h"

#include <gtest/gtest.h>

namespace {

using Kind = win32::ScriptCommand::Kind;

TEST(Script, ReadsEveryCommand) {
  // The comment and blank lines are skipped and a CRLF end is accepted; the fourteen remaining
  // lines give one command each, in order.
  auto script = win32::Script::parse(
      "# a comment\n\ndown 1 2\nup 3 4\nclick 5 6\nrclick 7 8\nmclick 9 10\nkey Return\n"
      "altkey F4\nwait 250\nuntil frame 12\nuntil msgbox\nmsgbox ok\nscreenshot shot.png\r\n"
      "screen 800x600\nchar \u20ac\n");
  ASSERT_TRUE(script) << script.error().reason;
  const Kind expected[] = {
      Kind::kDown,     Kind::kUp,         Kind::kClick,  Kind::kRightClick, Kind::kMiddleClick,
      Kind::kKey,      Kind::kAltKey,     Kind::kWait,   Kind::kUntilFrame, Kind::kUntilMsgbox,
      Kind::kMsgboxOk, Kind::kScreenshot, Kind::kScreen, Kind::kChar};
  for (Kind kind : expected) {
    // Commands are taken from the front with pop, so each check sees the next command.
    ASSERT_FALSE(script->empty());
    EXPECT_EQ(script->front().kind, kind) << script->front().text;
    if (kind == Kind::kUp) {
      EXPECT_EQ(script->front().x, 3);
      EXPECT_EQ(script->front().y, 4);
    }
    if (kind == Kind::kUntilFrame) {
      EXPECT_EQ(script->front().number, 12);
    }
    if (kind == Kind::kScreenshot) {
      EXPECT_EQ(script->front().name, "shot.png");
    }
    // char takes one UTF-8 character and stores it converted to a single byte.
    if (kind == Kind::kChar) {
      EXPECT_EQ(script->front().name, "\x80") << "the character in code page 1252";
    }
    script->pop();
  }
  EXPECT_TRUE(script->empty());
}

TEST(Script, NamesTheLineItCannotRead) {
  for (const char* bad :
       {"click 1\n", "wait -5\n", "wait 604800001\n", "msgbox cancel\n", "until 3\n", "jump 1 2\n",
        "screen 800\n", "screen 0x600\n", "screen 8193x600\n", "screen 800x99999\n", "key\n",
        "click 1 2 3\n", "char ab\n", "char \xE9\n", "char\n"}) {
    const auto script = win32::Script::parse(std::string("wait 1\n") + bad);
    ASSERT_FALSE(script) << bad;
    EXPECT_EQ(script.error().reason.rfind("line 2:", 0), 0u) << script.error().reason;
  }
}

}  // namespace
