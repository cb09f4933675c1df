// The program's table of bad input: for every kind of outside input (the platform's settings,
// the registry file and its folder, the Wine prefix, the drives, the movie files on the disc,
// the headless script and log), nonsense values and hostile files, each with what must come
// of it. Every case runs the real program headless; whatever the input, the program never
// crashes or hangs, says what it could not use in lines of its own on stderr (each said
// once), goes on with the documented default, and leaves the files it could not use as they
// were. The contents of movie and registry files have their own tables and fuzzers; here
// they are what the host puts where a file is expected.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "movie_facts.h"
#include "picture.h"
#include "scenario_run.h"

namespace {

namespace fs = std::filesystem;

const std::string kDemoData = std::string(CHANNELS_DEMO_DIR) + "/disc/DATA/";
const std::string kQuit = "click 320 310\n";
const std::string kChannel1 = "click 285 170\n";
const std::string kKeys = "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000";
// The extras on E:, and a 32-bit screen already warned about.
const std::string kRegistry = "REGEDIT4\n\n" + kKeys +
                              "\\PATHS]\n\"GOODIES\"=\"E:\\\\EXTRAS\"\n\n" + kKeys +
                              "\\Windows]\n\"Last Color Depth\"=dword:00000020\n";

// What a path was before the run: its kind, its size, its contents or where its link leads.
struct Snapshot {
  fs::file_type type = fs::file_type::none;
  uintmax_t size = 0;
  std::string contents;
  bool operator==(const Snapshot&) const = default;
};

Snapshot take(const std::string& path) {
  Snapshot s;
  std::error_code error;
  s.type = fs::symlink_status(path, error).type();
  if (s.type == fs::file_type::symlink) {
    s.contents = fs::read_symlink(path, error).string();
  } else if (s.type == fs::file_type::regular) {
    s.size = fs::file_size(path, error);
    if (s.size < (1 << 20)) {
      std::ifstream in(path, std::ios::binary);
      s.contents.assign(std::istreambuf_iterator<char>(in), {});
    }
  }
  return s;
}

// A run being made ready: the demo's channel 1 on E:, the registry above, a 640 x 480 x 32
// screen, and a script that takes a screenshot and quits.
struct Stage {
  explicit Stage(scenario::Run& r) : run(r) {
    run.writeFile("registry.reg", kRegistry);
    fs::create_directories(run.path("disc/DATA"));
    for (const char* movie : {"ZOVA1A.SMK", "ZOVA1B.SMK"})
      fs::copy_file(kDemoData + movie, run.path(std::string("disc/DATA/") + movie));
    launch.screen = "640x480x32";
    launch.script = shot() + kQuit;
    launch.settings["CHANNELS_DRIVES"] = "E:=" + run.path("disc");
    // Far beyond any case, even under the sanitizers: only a hang reaches it.
    launch.timeLimitSeconds = 120;
  }

  std::string path(const std::string& name) const { return run.path(name); }
  std::string folder() const { return path("").substr(0, path("").size() - 1); }
  void set(const std::string& name, std::optional<std::string> value) {
    launch.settings[name] = std::move(value);
  }
  std::string shot() const { return "screenshot " + run.path("screen.png") + "\n"; }
  // The path must be as it is now after the run.
  void keep(const std::string& path) { kept[path] = take(path); }
  // A folder the program starts in, open to everyone; it must stay empty.
  void startIn(const std::string& name) {
    fs::create_directories(path(name));
    fs::permissions(path(name), fs::perms::all);
    launch.workingFolder = path(name);
  }

  scenario::Run& run;
  scenario::Launch launch;
  std::map<std::string, Snapshot> kept;
  std::vector<std::function<void()>> afterwards;  // undone once the run is over
};

using Check = std::function<void(const Stage&, const scenario::Result&)>;

struct Case {
  const char* name;
  std::function<void(Stage&)> make;
  int exitCode;
  // A line stderr must hold ("{dir}" is the run's folder), or nothing for a silent run.
  const char* says;
  Check holds;  // what else comes of it: the default that takes over
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Makes `path` a loop of two links.
void linkLoop(const std::string& path) {
  fs::create_symlink(path + ".other", path);
  fs::create_symlink(path, path + ".other");
}

// A file of `size` bytes that takes no room.
void sparse(const std::string& path, uintmax_t size, const std::string& start = "") {
  std::ofstream(path, std::ios::binary) << start;
  fs::resize_file(path, size);
}

void rootOnly(const char* why) {
  if (getuid() != 0) GTEST_SKIP() << why;
}

// --- What holds after the run.

Check screenIs(int width, int height) {
  return [=](const Stage& s, const scenario::Result&) {
    const scenario::Picture shot = scenario::readPng(s.path("screen.png"));
    EXPECT_EQ(shot.width, width);
    EXPECT_EQ(shot.height, height);
  };
}

std::vector<std::string> boxes(const scenario::Result& r) {
  std::vector<std::string> captions;
  for (const events::MsgBox& box : scenario::eventsOf<events::MsgBox>(r))
    captions.push_back(box.caption);
  return captions;
}

Check shows(std::vector<std::string> captions) {
  return [=](const Stage&, const scenario::Result& r) { EXPECT_EQ(boxes(r), captions); };
}

const std::vector<std::string> kNoBox;
const std::vector<std::string> kDiscPrompt = {"Corvale 2000"};
const std::vector<std::string> kDepthWarning = {"Video Warning"};

// The "ok" of each movie opened, in order.
std::vector<bool> opened(const scenario::Result& r) {
  std::vector<bool> opened;
  for (const events::MovieOpen& open : scenario::eventsOf<events::MovieOpen>(r))
    opened.push_back(open.ok);
  return opened;
}

Check opensNeither() {
  return [](const Stage& s, const scenario::Result& r) {
    EXPECT_EQ(opened(r), (std::vector<bool>{false, false}));
    screenIs(640, 480)(s, r);  // the panel came back and took the screenshot
  };
}

Check nothingInTheStartFolder() {
  return [](const Stage& s, const scenario::Result&) {
    EXPECT_TRUE(fs::is_empty(s.launch.workingFolder));
  };
}

Check all(std::vector<Check> checks) {
  return [=](const Stage& s, const scenario::Result& r) {
    for (const Check& c : checks) c(s, r);
  };
}

// --- Ways to make the input.

std::function<void(Stage&)> setting(const char* name, const char* value) {
  return [=](Stage& s) { s.set(name, value); };
}

// The registry file replaced by what `make` puts at its path; the store cannot use it, and
// on an 8-bit palette display the program has nothing of its own to store.
std::function<void(Stage&)> registryFile(std::function<void(const std::string&)> make) {
  return [=](Stage& s) {
    const std::string path = s.path("registry.reg");
    fs::remove(path);
    make(path);
    s.keep(path);
    s.launch.screen = "640x480x8p";
  };
}

// The registry file in the folder `settings`, which `prepare` makes unwritable; the run
// stores a new colour depth, which cannot be written there.
std::function<void(Stage&)> unwritableSettings(std::function<void(Stage&)> prepare) {
  return [=](Stage& s) {
    const std::string path = s.path("settings/registry.reg");
    fs::create_directories(s.path("settings"));
    std::ofstream(path) << kRegistry;
    prepare(s);
    if (testing::Test::IsSkipped() || testing::Test::HasFatalFailure()) return;
    s.keep(path);
    s.set("CHANNELS_REGISTRY", path);
    s.launch.screen = "640x480x16";
    s.launch.script = "msgbox ok\n" + s.shot() + kQuit;
  };
}

// The default registry path, from HOME and XDG_CONFIG_HOME.
std::function<void(Stage&)> configFolders(std::optional<std::string> home,
                                          std::optional<std::string> config) {
  return [=](Stage& s) {
    s.set("CHANNELS_REGISTRY", std::nullopt);
    s.set("HOME", home);
    s.set("XDG_CONFIG_HOME", config);
    s.startIn("start");
    s.launch.screen = "640x480x8p";
  };
}

std::function<void(Stage&)> driveE(std::function<std::string(Stage&)> make) {
  return [=](Stage& s) {
    s.set("CHANNELS_DRIVES", "E:=" + make(s));
    s.launch.script = kChannel1 + "msgbox ok\n" + s.shot() + kQuit;
  };
}

// Both movies of channel 1 replaced by what `make` puts at their paths. When the first is
// not found at all, the disc seems missing and the program asks for it.
std::function<void(Stage&)> movies(std::function<void(Stage&, const std::string&)> make,
                                   bool notFound = false) {
  return [=](Stage& s) {
    for (const char* movie : {"ZOVA1A.SMK", "ZOVA1B.SMK"}) {
      const std::string path = s.path(std::string("disc/DATA/") + movie);
      fs::remove(path);
      make(s, path);
    }
    s.launch.script = kChannel1 + (notFound ? "msgbox ok\n" : "wait 60000\n") + s.shot() + kQuit;
  };
}

std::function<void(Stage&)> script(std::function<std::string(Stage&)> make) {
  return [=](Stage& s) { s.set("CHANNELS_SCRIPT", make(s)); };
}

std::function<void(Stage&)> scriptText(std::string text) {
  return [=](Stage& s) { s.launch.script = text; };
}

const Case kCases[] = {
    // The screen: ignored, and the headless default of 640 x 480 at 32 bits taken.
    {"ScreenNegative", setting("CHANNELS_SCREEN", "-640x480x32"), 0,
     "channels: ignoring CHANNELS_SCREEN=\"-640x480x32\"", screenIs(640, 480)},
    {"ScreenBeyondTheLargestSide", setting("CHANNELS_SCREEN", "8193x480x32"), 0,
     "channels: ignoring CHANNELS_SCREEN=\"8193x480x32\"", screenIs(640, 480)},
    {"ScreenEnormousNumbers", setting("CHANNELS_SCREEN", "99999999999x99999999999x32"), 0,
     "channels: ignoring CHANNELS_SCREEN=\"99999999999x99999999999x32\"", screenIs(640, 480)},
    {"ScreenZeroBits", setting("CHANNELS_SCREEN", "640x480x0"), 0,
     "channels: ignoring CHANNELS_SCREEN=\"640x480x0\"", screenIs(640, 480)},
    {"ScreenZeroPlanes", setting("CHANNELS_SCREEN", "640x480x8x0"), 0,
     "channels: ignoring CHANNELS_SCREEN=\"640x480x8x0\"", screenIs(640, 480)},
    {"ScreenMoreThan32BitsOverAllPlanes", setting("CHANNELS_SCREEN", "640x480x16x4"), 0,
     "channels: ignoring CHANNELS_SCREEN=\"640x480x16x4\"", screenIs(640, 480)},

    // The other settings: ignored, with their defaults.
    {"BackendUnknownFallsBackToSdl",
     [](Stage& s) {
       s.set("CHANNELS_BACKEND", "x11");
       s.set("SDL_VIDEODRIVER", "no-such-driver");  // the SDL window cannot open here
     },
     1, "channels: ignoring CHANNELS_BACKEND=\"x11\" (expected sdl or headless)",
     [](const Stage&, const scenario::Result& r) {
       EXPECT_NE(r.stderrText.find("channels: no display"), std::string::npos);
     }},
    {"SdlWithoutADesktop",
     [](Stage& s) {
       s.set("CHANNELS_BACKEND", "sdl");
       s.set("DISPLAY", std::nullopt);
       s.set("WAYLAND_DISPLAY", std::nullopt);
       s.set("SDL_VIDEODRIVER", std::nullopt);
       s.set("XDG_RUNTIME_DIR", "{dir}");  // Wayland's client library complains without one
     },
     1, "channels: no display: neither DISPLAY nor WAYLAND_DISPLAY names a desktop", nullptr},
    {"ScaleUnknown", setting("CHANNELS_SCALE", "-1"), 0, "channels: ignoring CHANNELS_SCALE=\"-1\"",
     screenIs(640, 480)},
    {"WindowNeitherZeroNorOne", setting("CHANNELS_WINDOW", "yes"), 0,
     "channels: ignoring CHANNELS_WINDOW=\"yes\"", screenIs(640, 480)},
    {"WindowsVersionHuge", setting("CHANNELS_WINVER", "99999.1"), 0,
     "channels: ignoring CHANNELS_WINVER=\"99999.1\"", shows(kNoBox)},  // 4.0 is no refusal
    {"ClockUnknownIsVirtualHeadless",
     [](Stage& s) {
       s.set("CHANNELS_CLOCK", "fast");
       s.launch.script = kChannel1 + "wait 60000\n" + kQuit;
     },
     0, "channels: ignoring CHANNELS_CLOCK=\"fast\"",
     [](const Stage&, const scenario::Result& r) {
       // On the virtual clock every frame is shown exactly when it is due.
       const auto facts = scenario::readMovieFacts(kDemoData + "ZOVA1A.SMK");
       int frames = 0;
       for (const events::Frame& frame : scenario::eventsOf<events::Frame>(r)) {
         if (frames++ >= facts.frames) break;
         EXPECT_EQ(frame.t, frame.index * facts.periodMicroseconds) << frame.index;
       }
       EXPECT_GT(frames, 10);
     }},

    // The registry file: not used, left exactly as it is, and the program runs on an empty
    // store.
    {"RegistryFileIsAFolder", registryFile([](const std::string& p) { fs::create_directory(p); }),
     0, "channels: registry file {dir}/registry.reg is not used (it cannot be read)",
     screenIs(640, 480)},
    {"RegistryFileOf2GiB",
     registryFile([](const std::string& p) { sparse(p, 2ull << 30, "REGEDIT4\n"); }), 0,
     "channels: registry file {dir}/registry.reg is not used (it is larger than 64 MiB)",
     screenIs(640, 480)},
    {"RegistryFileIsAPipeNobodyWrites",
     registryFile([](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }), 0,
     "channels: cannot save the registry file {dir}/registry.reg (it is not a regular file)",
     screenIs(640, 480)},
    {"RegistryFileIsADevice", registryFile([](const std::string& p) {
       rootOnly("making a device node needs root");
       if (testing::Test::IsSkipped()) return;
       // The null device, under a name of the test's own.
       ASSERT_EQ(mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
     }),
     0, "channels: registry file {dir}/registry.reg is not used (it cannot be read)",
     screenIs(640, 480)},
    {"RegistryFileIsALoopOfLinks", registryFile(linkLoop), 0,
     "channels: registry file {dir}/registry.reg is not used (it cannot be read)",
     screenIs(640, 480)},
    {"RegistryFileIsALinkThatStaysALink",
     [](Stage& s) {
       fs::create_directory(s.path("dotfiles"));
       fs::rename(s.path("registry.reg"), s.path("dotfiles/channels.reg"));
       fs::create_symlink("dotfiles/channels.reg", s.path("registry.reg"));
       s.keep(s.path("registry.reg"));
       s.launch.screen = "640x480x16";
       s.launch.script = "msgbox ok\n" + s.shot() + kQuit;
     },
     0, nullptr,
     [](const Stage& s, const scenario::Result& r) {
       shows(kDepthWarning)(s, r);
       EXPECT_NE(s.run.readFile("dotfiles/channels.reg").find("dword:00000010"), std::string::npos);
     }},
    {"RegistryFolderReadOnly", unwritableSettings([](Stage& s) {
       fs::permissions(s.path("settings"), fs::perms::owner_exec | fs::perms::group_exec |
                                               fs::perms::others_exec | fs::perms::owner_read |
                                               fs::perms::group_read | fs::perms::others_read);
       s.launch.unprivileged = true;  // root may write anywhere
       s.afterwards.push_back(
           [path = s.path("settings")] { fs::permissions(path, fs::perms::owner_all); });
     }),
     0,
     "channels: cannot save the registry file {dir}/settings/registry.reg (Permission denied); "
     "it is left as it was",
     all({shows(kDepthWarning), screenIs(640, 480)})},
    {"RegistryFolderOnAFullDisk", unwritableSettings([](Stage& s) {
       rootOnly("mounting a small file system needs root");
       if (testing::Test::IsSkipped()) return;
       // A file system of four pages, in a mount namespace of this test's own.
       if (unshare(CLONE_NEWNS) != 0 ||
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
         GTEST_SKIP() << "no mount namespace here";
       }
       const std::string folder = s.path("settings");
       ASSERT_EQ(mount("channels-test", folder.c_str(), "tmpfs", 0, "size=16k"), 0);
       s.afterwards.push_back([folder] { umount2(folder.c_str(), MNT_DETACH); });
       std::ofstream(folder + "/registry.reg") << kRegistry;
       std::ofstream filler(folder + "/filler", std::ios::binary);
       const std::string block(4096, 'x');
       while (filler.write(block.data(), block.size()) && filler.flush()) {
       }
     }),
     0,
     "channels: cannot save the registry file {dir}/settings/registry.reg (No space left on "
     "device); it is left as it was",
     all({shows(kDepthWarning), screenIs(640, 480)})},

    // Where the registry file is by default.
    {"HomeRelative",
     [](Stage& s) {
       rootOnly("without root the user's own home folder would be used");
       if (testing::Test::IsSkipped()) return;
       configFolders("home", std::nullopt)(s);
       s.launch.unprivileged = true;  // the user database's home then, nobody's
     },
     0, "channels: ignoring HOME=\"home\" (expected an absolute path)", nothingInTheStartFolder()},
    {"ConfigHomeRelative", configFolders("{dir}/home", "config"), 0,
     "channels: ignoring XDG_CONFIG_HOME=\"config\" (expected an absolute path)",
     [](const Stage& s, const scenario::Result& r) {
       nothingInTheStartFolder()(s, r);
       EXPECT_TRUE(fs::exists(s.path("home/.config/channels/registry.reg")));
     }},
    {"HomeIsADevice", configFolders("/dev/null", std::nullopt), 0,
     "channels: registry file /dev/null/.config/channels/registry.reg is not used (it cannot be "
     "read)",
     nothingInTheStartFolder()},
    {"ConfigHomeWhereNothingCanBeCreated", configFolders("{dir}/home", "/proc"), 0,
     "channels: cannot save the registry file /proc/channels/registry.reg (",
     nothingInTheStartFolder()},

    // The Wine prefix.
    {"WinePrefixIsAFile",
     [](Stage& s) {
       s.run.writeFile("prefix", "");
       s.set("WINEPREFIX", s.path("prefix"));
     },
     0, "channels: ignoring WINEPREFIX=\"{dir}/prefix\" (expected a Wine prefix folder)",
     screenIs(640, 480)},
    {"WinePrefixIsALoopOfLinks",
     [](Stage& s) {
       linkLoop(s.path("prefix"));
       s.set("WINEPREFIX", s.path("prefix"));
     },
     0, "channels: ignoring WINEPREFIX=\"{dir}/prefix\" (expected a Wine prefix folder)",
     screenIs(640, 480)},
    {"WineUserRegIsAPipe",
     [](Stage& s) {
       fs::create_directory(s.path("prefix"));
       ASSERT_EQ(mkfifo(s.path("prefix/user.reg").c_str(), 0644), 0);
       s.set("WINEPREFIX", s.path("prefix"));
     },
     0, "channels: Wine registry {dir}/prefix/user.reg is not used (it is not a file)",
     screenIs(640, 480)},
    {"WineUserRegOf2GiB",
     [](Stage& s) {
       fs::create_directory(s.path("prefix"));
       sparse(s.path("prefix/user.reg"), 2ull << 30, "WINE REGISTRY Version 2\n");
       s.keep(s.path("prefix/user.reg"));
       s.set("WINEPREFIX", s.path("prefix"));
     },
     0, "channels: Wine registry {dir}/prefix/user.reg is not used (it is larger than 64 MiB)",
     screenIs(640, 480)},

    // The drive of the disc: left out, so the disc is missing and the program asks for it.
    {"DriveIsAFileThatIsNoDiscImage", driveE([](Stage& s) {
       s.run.writeFile("file", "");
       return s.path("file");
     }),
     0, "channels: cannot read the disc image {dir}/file: it holds no ISO 9660 or UDF file system",
     shows(kDiscPrompt)},
    {"DriveIsADevice", driveE([](Stage&) { return std::string("/dev/null"); }), 0,
     "channels: ignoring the drive E:=/dev/null of CHANNELS_DRIVES (it is neither a folder nor a "
     "disc image)",
     shows(kDiscPrompt)},
    {"DriveIsALoopOfLinks", driveE([](Stage& s) {
       linkLoop(s.path("loop"));
       return s.path("loop");
     }),
     0,
     "channels: ignoring the drive E:={dir}/loop of CHANNELS_DRIVES (its links go round in a "
     "circle)",
     shows(kDiscPrompt)},
    {"DriveFolderWithoutReadPermission", driveE([](Stage& s) {
       fs::permissions(s.path("disc"), fs::perms::owner_write);
       s.launch.unprivileged = true;  // root may read anything
       s.afterwards.push_back([path = s.path("disc")] { fs::permissions(path, fs::perms::all); });
       return s.path("disc");
     }),
     0, "channels: ignoring the drive E:={dir}/disc of CHANNELS_DRIVES (it cannot be read)",
     shows(kDiscPrompt)},
    {"DriveMapMalformed", driveE([](Stage&) { return std::string("\x01;E=/;:=;E:"); }), 0,
     "channels: ignoring drive mapping \"E=/\" (expected X:=folder or X:=image)",
     shows(kDiscPrompt)},

    // The movies of a channel: each one that is no file is skipped, and the panel comes back.
    {"MoviesAreFolders", movies([](Stage&, const std::string& p) { fs::create_directory(p); }), 0,
     nullptr, opensNeither()},
    {"MoviesArePipesNobodyWrites",
     movies([](Stage&, const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }), 0,
     nullptr, opensNeither()},
    {"MoviesAreDevices",
     movies([](Stage&, const std::string& p) { fs::create_symlink("/dev/zero", p); }), 0, nullptr,
     opensNeither()},
    {"MoviesAreLoopsOfLinks", movies([](Stage&, const std::string& p) { linkLoop(p); }, true), 0,
     nullptr, all({shows(kDiscPrompt), screenIs(640, 480)})},
    {"MoviesWithoutReadPermission", movies([](Stage& s, const std::string& p) {
       std::ofstream(p) << "SMK2";
       fs::permissions(p, fs::perms::none);
       s.launch.unprivileged = true;
     }),
     0, nullptr, opensNeither()},
    {"MovieFollowedBy2GiBOfNothing", movies([](Stage&, const std::string& p) {
       fs::copy_file(kDemoData + "ZOVA1A.SMK", p);
       fs::resize_file(p, 2ull << 30);
     }),
     0, nullptr,
     [](const Stage&, const scenario::Result& r) {
       EXPECT_EQ(opened(r), (std::vector<bool>{true, true}));
       const auto facts = scenario::readMovieFacts(kDemoData + "ZOVA1A.SMK");
       EXPECT_EQ(scenario::eventsOf<events::Frame>(r).size(), 2u * facts.frames);
     }},

    // The script: refused with the reason, and the run ends with status 2.
    {"ScriptIsAPipeNobodyWrites", script([](Stage& s) {
       mkfifo(s.path("pipe").c_str(), 0644);
       return s.path("pipe");
     }),
     2, nullptr,  // an empty script: used up at once
     [](const Stage&, const scenario::Result& r) {
       EXPECT_EQ(scenario::eventsOf<events::ScriptEnd>(r).size(), 1u);
     }},
    {"ScriptIsAFolder", script([](Stage& s) { return s.path("disc"); }), 2,
     "channels: script {dir}/disc: cannot be read", nullptr},
    {"ScriptLargerThan1MiB", scriptText(std::string(1 << 20, '#') + "\n"), 2,
     "channels: script {dir}/script.txt: is larger than 1 MiB", nullptr},
    {"ScriptOfBinaryGarbage",
     scriptText(std::string("\x7f"
                            "ELF\x02\x01\x01\0\0\0\n",
                            11)),
     2, "channels: script {dir}/script.txt: line 1: cannot read", nullptr},
    {"ScriptWaitsBeyondTheClock", scriptText("wait 9223372036854775807\n" + kQuit), 2,
     "channels: script {dir}/script.txt: line 1: cannot read \"wait 9223372036854775807\"",
     nullptr},
    {"ScriptScreenEnormous", scriptText("screen 99999x99999\n" + kQuit), 2,
     "channels: script {dir}/script.txt: line 1: cannot read \"screen 99999x99999\"", nullptr},

    // The log: what cannot be written is said once, and the program runs on.
    {"LogIsAFolder", setting("CHANNELS_LOG", "/"), 0,
     "channels: cannot write the log / (Is a directory)", nullptr},
    {"LogOnAFullDevice",
     [](Stage& s) {
       rootOnly("making a device node needs root");
       if (testing::Test::IsSkipped()) return;
       // The full device, under a name of the test's own.
       ASSERT_EQ(mknod(s.path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
       s.set("CHANNELS_LOG", s.path("full"));
     },
     0, "channels: cannot write the log {dir}/full (No space left on device)", nullptr},
};

std::string expand(std::string text, const std::string& dir) {
  for (size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir);
  return text;
}

class BadInput : public testing::TestWithParam<Case> {};

TEST_P(BadInput, ClearLineDefaultAndNoHarm) {
  const Case& c = GetParam();
  scenario::Run run;
  Stage stage(run);
  c.make(stage);
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string dir = stage.folder();
  for (auto& [name, value] : stage.launch.settings) {
    if (value) *value = expand(*value, dir);
  }
  const scenario::Result r = run.startWith(stage.launch);
  for (const auto& undo : stage.afterwards) undo();

  EXPECT_FALSE(r.hung) << "it did not end";
  EXPECT_EQ(r.exitCode, c.exitCode) << r.stderrText;
  // Nothing but the program's own lines: no crash report, no sanitizer's.
  std::istringstream lines(r.stderrText);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.rfind("channels: ", 0), 0u) << line;
  }
  if (c.says) {
    const std::string said = expand(c.says, dir);
    const size_t at = r.stderrText.find(said);
    EXPECT_NE(at, std::string::npos) << "expected: " << said << "\ngot: " << r.stderrText;
    EXPECT_EQ(at, r.stderrText.rfind(said)) << "said more than once: " << r.stderrText;
  } else {
    EXPECT_EQ(r.stderrText, "");
  }
  if (c.holds) c.holds(stage, r);
  for (const auto& [path, before] : stage.kept) EXPECT_TRUE(take(path) == before) << path;
  if (!r.log.empty() && stage.launch.settings.count("CHANNELS_LOG") == 0) {
    EXPECT_EQ(r.log.back(), "{\"ev\":\"exit\",\"code\":" + std::to_string(c.exitCode) + "}");
  }
  // No temporary file is left beside a registry file.
  for (const auto& entry :
       fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BadInput, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
