// The home directory and PATHS entries as the registry gives them.
#include "install/install_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "app/channel_app.h"
#include "support/environment.h"

namespace {

// The app and its registry key are set up once per suite; each case rewrites the registry file
// through store and reloads.
class InstallPaths : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp fills in the X characters, giving every run a fresh directory for the registry file.
    char dir[] = "/tmp/channels-paths-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    registry_ = std::string(dir) + "/registry.reg";
    support::apply(support::isolatedHeadless(dir));
    theApp.InitApplication(GetModuleHandleA(nullptr));
    theApp.SetRegistryKey("Kulvo");
  }

  // Stores PATHS values (a null pointer: the value is absent) and reloads the home directory.
  static void store(const char* home, const char* goodies) {
    // The whole file is rewritten each time, so a value missing in one case never keeps the
    // previous case's value.
    std::ofstream out(registry_);
    out << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS]\n";
    for (auto [name, value] : {std::pair{"HOME", home}, std::pair{"GOODIES", goodies}}) {
      if (!value) continue;
      out << "\"" << name << "\"=\"";
      // Backslashes are doubled, as REGEDIT4 strings escape them.
      for (const char* c = value; *c; ++c) out << (*c == '\\' ? "\\\\" : std::string(1, *c));
      out << "\"\n";
    }
    out.close();
    theApp.LoadHomeDir();
  }

  static std::string registry_;
};

std::string InstallPaths::registry_;

TEST_F(InstallPaths, HomeDirectory) {
  struct Case {
    const char* home;
    const char* expected;
  };
  // A missing or empty HOME gives a lone backslash, and any other value gets exactly one trailing
  // backslash.
  for (Case c : {Case{nullptr, "\\"}, Case{"", "\\"}, Case{"C:\\GAME", "C:\\GAME\\"},
                 Case{"C:\\GAME\\", "C:\\GAME\\"}, Case{".\\GAME", ".\\GAME\\"}}) {
    store(c.home, nullptr);
    EXPECT_STREQ(theApp.m_strHomeDir, c.expected) << (c.home ? c.home : "(missing)");
  }
}

TEST_F(InstallPaths, GoodiesAndTheDiscDrive) {
  struct Case {
    const char* home;
    const char* goodies;
    const char* resolved;
    const char* drive;
  };
  const Case cases[] = {
      {"C:\\GAME", nullptr, "\\", "\\"},
      {"C:\\GAME", "", "\\", "\\"},
      {"C:\\GAME", "D:\\GOODIES", "D:\\GOODIES\\", "D:"},
      {"C:\\GAME", ".\\GOODIES", "C:\\GAME\\GOODIES\\", "C:"},
      {"C:\\GAME", ".", "C:\\GAME\\", "C:"},
      {"C:\\GAME", ".\\", "C:\\GAME\\", "C:"},
      {"C:\\GAME", "./X", "./X\\", "./"},
      {"C:\\GAME", "..\\X", "..\\X\\", ".."},
      {"C:\\GAME", "D:\\A\\.\\B", "D:\\A\\.\\B\\", "D:"},
      {"C:\\GAME", "E:\\EXTRAS\\", "E:\\EXTRAS\\", "E:"},
      {nullptr, ".\\GOODIES", "\\GOODIES\\", "\\G"},
  };
  for (const Case& c : cases) {
    store(c.home, c.goodies);
    std::string label = c.goodies ? c.goodies : "(missing)";
    EXPECT_STREQ(theApp.ResolveProfilePath("PATHS", "GOODIES"), c.resolved) << label;
    EXPECT_STREQ(DiscDrivePrefix(), c.drive) << label;
  }
}

}  // namespace
