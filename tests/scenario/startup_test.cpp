// Start-up end to end: the display warnings, the remembered colour depth and the Windows
// version test, run headless against a registry file of the test's own.
#include <gtest/gtest.h>

#include "scenario_run.h"

namespace {

using scenario::clickQuit;
using scenario::events;
using scenario::eventsOf;
using scenario::msgboxLine;

const std::string kDepthWarning =
    "You're not running in 256 colors.  Some animations in Corvale 2000\u00ae won't display "
    "correctly.\nSee the Corvale 2000\u00ae ReadMe file for more information on changing your "
    "display drivers.\n\nThis message will not appear a \n\n \n \ngain.";
const std::string kPaletteWarning =
    "Your video driver doesn't support palettes.  Some animations in Corvale 2000 for Windows "
    "won't display correctly.  See the Corvale 2000 ReadMe file for more information on "
    "changing your display drivers.";
const std::string kVersionRefusal =
    "Corvale 2000 is unable to run with Windows versions previous to 4.0. You will need to "
    "upgrade your Windows to at least Version 4.0.";

const std::string kDepthBox = msgboxLine("Video Warning", kDepthWarning, 0x00);
const std::string kPaletteBox = msgboxLine("Video Warning", kPaletteWarning, 0x40);
const std::string kVersionBox = msgboxLine("Corvale 2000", kVersionRefusal, 0x30);

const std::string kKeys = "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000";

// Returns the 14 characters after the 19-character value name, enough for a dword entry such as
// dword:00000010. Returns "" when the value is absent.
std::string storedDepth(const scenario::Run& run) {
  std::string reg = run.readFile("registry.reg");
  size_t at = reg.find("\"Last Color Depth\"=");
  return at == std::string::npos ? "" : reg.substr(at + 19, 14);
}

// 0x10 is 16, so the stored dword matches the 16-bit screen. The second start on the same registry
// file must then show no box.
TEST(Startup, FirstRunAt16BitsWarnsOnceAndRemembersTheDepth) {
  scenario::Run run;
  run.writeFile("registry.reg", "");
  scenario::Result first = run.start("msgbox ok\n" + clickQuit("800x600"), "800x600x16");
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(events(first, "msgbox"), std::vector<std::string>{kDepthBox});
  // The exit record must be the last log line, so nothing is logged after it.
  EXPECT_EQ(first.log.back(), "{\"ev\":\"exit\",\"code\":0}");

  std::string reg = run.readFile("registry.reg");
  // The PATHS key is written with no values at all.
  EXPECT_NE(reg.find(kKeys + "\\PATHS]\n\n"), std::string::npos) << reg;
  EXPECT_NE(reg.find(kKeys + "\\Windows]\n\"Last Color Depth\"=dword:00000010\n"),
            std::string::npos)
      << reg;

  scenario::Result second = run.start(clickQuit("800x600"), "800x600x16");
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_TRUE(eventsOf<events::MsgBox>(second).empty());
}

// The script ends while waiting at the box, which gives exit code 2. The depth must already be in
// the file by then.
TEST(Startup, TheDepthIsStoredBeforeTheWarningShows) {
  // The run ends while the warning is open (its script runs out there), as when the user
  // ends the program then: the next start does not warn again.
  scenario::Run run;
  run.writeFile("registry.reg", "");
  scenario::Result first = run.start("until msgbox\n", "800x600x16");
  EXPECT_EQ(first.exitCode, 2) << "the run ends in the message box";
  EXPECT_EQ(events(first, "msgbox"), std::vector<std::string>{kDepthBox});
  EXPECT_EQ(storedDepth(run), "dword:00000010");

  scenario::Result second = run.start(clickQuit("800x600"), "800x600x16");
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_TRUE(eventsOf<events::MsgBox>(second).empty());
}

// Each step is one start of the program on the same registry: the screen, whether the colour
// depth warning is expected, the depth stored afterwards ("" = none), and whether the Windows
// key exists afterwards (reading the stored depth creates it, as the registry does).
struct DisplayStep {
  const char* screen;
  const char* box;  // "depth", "palette" or ""
  const char* stored;
  bool windowsKey;
};

struct DisplayCase {
  const char* name;
  std::vector<DisplayStep> steps;
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class DisplayDecision : public testing::TestWithParam<DisplayCase> {};

// One Run serves every step, so each start sees the registry file the start before it left. The
// script answers a box only where the step expects one.
TEST_P(DisplayDecision, WarnsAndStoresAsDecided) {
  scenario::Run run;
  int start = 0;
  for (const DisplayStep& step : GetParam().steps) {
    ++start;
    std::string box = step.box;
    scenario::Result r =
        run.start((box.empty() ? "" : "msgbox ok\n") + clickQuit(step.screen), step.screen);
    EXPECT_EQ(r.exitCode, 0) << "start " << start;
    std::vector<std::string> expected;
    if (box == "depth") expected = {kDepthBox};
    if (box == "palette") expected = {kPaletteBox};
    EXPECT_EQ(events(r, "msgbox"), expected) << "start " << start << " at " << step.screen;
    std::string stored = step.stored;
    EXPECT_EQ(storedDepth(run), stored.empty() ? "" : "dword:" + stored)
        << "start " << start << " at " << step.screen;
    EXPECT_EQ(run.readFile("registry.reg").find(kKeys + "\\Windows]") != std::string::npos,
              step.windowsKey)
        << "start " << start << " at " << step.screen;
  }
}

// Each case name also names the test. Stored depths are hex: 00000010 is 16, 00000018 is 24 and
// 00000020 is 32. Palette-based 8 bits never warn and never touch the Windows key, not even after
// a stored 16. Eight bits without a palette warn about palettes on every start and store nothing.
INSTANTIATE_TEST_SUITE_P(
    Screens, DisplayDecision,
    testing::Values(DisplayCase{"PaletteBased8Bits",
                                {{"640x480x8p", "", "", false}, {"640x480x8p", "", "", false}}},
                    DisplayCase{
                        "EightBitsWithoutPalette",
                        {{"640x480x8", "palette", "", false}, {"640x480x8", "palette", "", false}}},
                    // Not one plane: the stored depth is read, and 8 bits never warn or store.
                    DisplayCase{"EightBitsInTwoPlanes", {{"640x480x8x2", "", "", true}}},
                    DisplayCase{"OneBitInFourPlanes",
                                {{"640x480x1x4", "depth", "00000001", true},
                                 {"640x480x1x4", "", "00000001", true}}},
                    DisplayCase{"DepthChanges",
                                {{"640x480x16", "depth", "00000010", true},
                                 {"640x480x24", "depth", "00000018", true},
                                 {"640x480x16", "depth", "00000010", true},
                                 {"640x480x32", "depth", "00000020", true}}},
                    DisplayCase{"PaletteStartLeavesTheStoredDepth",
                                {{"640x480x16", "depth", "00000010", true},
                                 {"640x480x8p", "", "00000010", true},
                                 {"640x480x16", "", "00000010", true}}}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

TEST(Startup, StoredDepthIsComparedWithTheScreen) {
  struct Case {
    const char* stored;  // registry value text
    bool warned;
  };
  const Case cases[] = {
      {"dword:00000008", true},      // 8 never equals a depth other than 8
      {"dword:00000010", false},     // already warned about 16 bits
      {"hex:10,00,00,00,00", true},  // longer than four bytes: reads as 8
      {"\"16\"", true},              // three bytes of text: not a number
  };
  for (const Case& c : cases) {
    scenario::Run run;
    // A one-value registry file in regedit form, holding only the Windows key with the case's text
    // as the stored depth.
    run.writeFile("registry.reg",
                  "REGEDIT4\n\n" + kKeys + "\\Windows]\n\"Last Color Depth\"=" + c.stored + "\n");
    scenario::Result r =
        run.start((c.warned ? "msgbox ok\n" : "") + clickQuit("640x480"), "640x480x16");
    EXPECT_EQ(r.exitCode, 0) << c.stored;
    EXPECT_EQ(eventsOf<events::MsgBox>(r).size(), c.warned ? 1u : 0u) << c.stored;
  }
}

// The version comes from the CHANNELS_WINVER environment variable. A refused start is expected to
// end after its box is answered, with no click, and still exit with 0. The palette-based 8-bit
// screen is chosen because it shows no video warning.
TEST(Startup, WindowsVersionTest) {
  struct Case {
    const char* version;
    bool refused;
  };
  // 3.51 is the lowest version here that is let through.
  for (Case c : {Case{"3.10", true}, Case{"3.50", true}, Case{"3.51", false}, Case{"4.0", false},
                 Case{"4.10", false}}) {
    scenario::Run run;
    scenario::Result r = run.start(c.refused ? "msgbox ok\n" : clickQuit("640x480"), "640x480x8p",
                                   {{"CHANNELS_WINVER", c.version}});
    EXPECT_EQ(r.exitCode, 0) << c.version;
    std::vector<std::string> expected;
    if (c.refused) expected = {kVersionBox};
    EXPECT_EQ(events(r, "msgbox"), expected) << c.version;
  }
}

TEST(Startup, VideoWarningComesBeforeTheVersionRefusal) {
  scenario::Run run;
  scenario::Result r =
      run.start("msgbox ok\nmsgbox ok\n", "640x480x16", {{"CHANNELS_WINVER", "3.10"}});
  EXPECT_EQ(r.exitCode, 0);
  // Both boxes show on one start, in this order.
  EXPECT_EQ(events(r, "msgbox"), (std::vector<std::string>{kDepthBox, kVersionBox}));
}

TEST(Startup, ScriptUsedUpWhileWaitingEndsTheRunWithStatus2) {
  scenario::Run run;
  // A fresh registry on a 16-bit screen shows the depth box, and the empty script runs out there.
  scenario::Result r = run.start("", "640x480x16");
  EXPECT_EQ(r.exitCode, 2);
  ASSERT_GE(r.log.size(), 2u);
  EXPECT_EQ(r.log[r.log.size() - 2], "{\"ev\":\"script-end\"}");
  EXPECT_EQ(r.log.back(), "{\"ev\":\"exit\",\"code\":2}");
}

TEST(Startup, UnparseableRegistryIsKeptAndActsEmpty) {
  scenario::Run run;
  const std::string garbage = "this is not a registry\n\x01\x02";
  run.writeFile("registry.reg", garbage);
  scenario::Result r = run.start("msgbox ok\n" + clickQuit("640x480"), "640x480x16");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(events(r, "msgbox"), std::vector<std::string>{kDepthBox});
  // The unparseable file stays byte for byte as it was, even though the warning was shown.
  EXPECT_EQ(run.readFile("registry.reg"), garbage);
  // Said once, by the platform, however often the store was read.
  size_t first = r.stderrText.find("registry file");
  ASSERT_NE(first, std::string::npos) << r.stderrText;
  // A second mention after the first is a failure.
  EXPECT_EQ(r.stderrText.find("registry file", first + 1), std::string::npos) << r.stderrText;
}

}  // namespace
