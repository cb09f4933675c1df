// Drive letters found without an explicit map: the mount table's discs and the Wine prefix's
// dosdevices links, and what happens when either is damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "host/drives.h"
#include "host/mount_table.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// A fresh folder, removed at the end of the test.
class Folder {
 public:
  Folder() {
    // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder.
    char pattern[] = "/tmp/channels-discs-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~Folder() {
    // The error_code overload keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Parent folders are made first, so a name may hold slashes; the full host path is returned for
  // use in mount lines and expectations.
  std::string write(const std::string& name, const std::string& text) const {
    fs::create_directories(fs::path(*this / name).parent_path());
    std::ofstream(*this / name, std::ios::binary) << text;
    return *this / name;
  }

 private:
  std::string path_;
};

// Builds a map from these settings alone: the explicit letter map, an optional Wine prefix
// (nullopt for none) and the mount table file that discs are found in.
win32::DriveMap drives(const std::string& drives, const std::optional<std::string>& prefix,
                       const std::string& mounts) {
  win32::Settings settings;
  settings.drives = drives;
  settings.winePrefix = prefix;
  settings.mountsPath = mounts;
  return win32::DriveMap::fromSettings(settings);
}

TEST(MountTable, ParsesLinesAndSkipsDamagedOnes) {
  struct Case {
    const char* line;
    bool whole;
    const char* device = "";
    const char* folder = "";
    const char* type = "";
  };
  // Escapes follow the mount table's octal form: \040 is a space, \011 a tab and \134 a backslash.
  // Fields may be split by a tab or several spaces, and the options and numbers may be missing.
  const Case cases[] = {
      {"/dev/sr0 /media/cdrom iso9660 ro,nosuid 0 0", true, "/dev/sr0", "/media/cdrom", "iso9660"},
      {"/dev/sr0 /media/user/GAME\\040DISC udf ro 0 0", true, "/dev/sr0", "/media/user/GAME DISC",
       "udf"},
      {"/dev/loop3\t/mnt/a\\011b\\134c  iso9660", true, "/dev/loop3", "/mnt/a\tb\\c", "iso9660"},
      {"proc /proc proc rw 0 0", true, "proc", "/proc", "proc"},
      {"/dev/sr0 /media/cdrom", false},                    // short
      {"/dev/sr0 /media/cd\\04 iso9660 ro 0 0", false},    // an escape cut short
      {"/dev/sr0 /media/cd\\xyz iso9660 ro 0 0", false},   // not octal
      {"/dev/sr0 /media/cd\\000 iso9660 ro 0 0", false},   // a NUL
      {"/dev/sr0 /media/cd\\400 iso9660 ro 0 0", false},   // more than a byte
      {"/dev/sr0 /media/cd\\ iso9660", false},             // a backslash at the end
      {"/dev/sr0 media/cdrom iso9660 ro 0 0", false},      // not absolute
      {"/dev/sr0 /media/\x01\x7f iso9660 ro 0 0", false},  // control bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const win32::MountTable table = win32::parseMountTable(c.line);
    if (!c.whole) {
      EXPECT_TRUE(table.mounts.empty());
      EXPECT_EQ(table.firstDamagedLine, 1);
      continue;
    }
    ASSERT_EQ(table.mounts.size(), 1u);
    EXPECT_EQ(table.firstDamagedLine, 0);
    EXPECT_EQ(table.mounts[0].device, c.device);
    EXPECT_EQ(table.mounts[0].folder, c.folder);
    EXPECT_EQ(table.mounts[0].type, c.type);
  }
  // Damaged lines among whole ones cost only themselves; blank lines are no damage.
  const win32::MountTable mixed = win32::parseMountTable(
      "\n/dev/sda1 / ext4 rw 0 0\r\n\xff\xfe\x00garbage\n  \n/dev/sr1 /mnt/d udf ro 0 0"sv);
  // The lines are a blank one, sda1 ending in CRLF, the binary line with an embedded NUL (kept by
  // the sv literal), one of spaces, and sr1. Only the third is damaged, so firstDamagedLine is 3
  // and the two mounts on either side of it survive.
  ASSERT_EQ(mixed.mounts.size(), 2u);
  EXPECT_EQ(mixed.mounts[1].folder, "/mnt/d");
  EXPECT_EQ(mixed.firstDamagedLine, 3);
}

TEST(MountTable, BadFilesAreSkippedWithOneLineOnStderr) {
  Folder dir;
  std::string huge;
  while (huge.size() <= win32::kMountTableLimit) huge += "/dev/sda1 /home ext4 rw 0 0\n";
  // The first mount lies inside the limit and the last beyond it, so what is read shows the table
  // being cut at the limit rather than refused.
  huge = "/dev/sr0 /media/first iso9660 ro 0 0\n" + huge + "/dev/sr1 /media/last udf ro 0 0\n";
  // 70000 NUL bytes, of which no line parses.
  const std::string binary(70000, '\0');
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    size_t mounts;  // mounts read
    const char* says;
  };
  const Case cases[] = {
      {dir.write("huge", huge), 0, "larger than 1 MiB"},
      {dir.write("binary", binary), 0, "damaged lines"},
      {dir / "missing", 0, "cannot read the mount table"},
      {dir.path(), 0, "cannot read the mount table"},  // a folder
      {dir / "fifo", 0, ""},                           // no writer: empty, and no hang
      {"/dev/null", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Each file is read twice: the first read may say one line, and the second must say nothing.
    for (int round = 0; round < 2; ++round) {
      testing::internal::CaptureStderr();
      const auto mounts = win32::readMountTable(c.path);
      const std::string said = testing::internal::GetCapturedStderr();
      if (c.path == dir / "huge") {
        // More than a thousand mounts come from the part within the limit, starting with the first
        // line's; the last line, past the limit, is not among them.
        EXPECT_GT(mounts.size(), 1000u);
        EXPECT_EQ(mounts.front().folder, "/media/first");
        EXPECT_NE(mounts.back().folder, "/media/last");
      } else {
        EXPECT_EQ(mounts.size(), c.mounts);
      }
      if (round == 1 || *c.says == '\0') {
        EXPECT_EQ(said, "") << "told once";
      } else {
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // A message starts with "channels: " and is exactly one line.
        EXPECT_EQ(said.rfind("channels: ", 0), 0u) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      }
    }
  }
}

TEST(DiscDrives, AnUnmappedLetterIsTheMountedDiscThatHoldsThePath) {
  Folder dir;
  dir.write("disc one/setup/readme.txt", "1");
  dir.write("disc2/data/zova1a.smk", "2");
  // Four mounts: the root, the first disc with an escaped space in its folder, and disc2 mounted
  // twice, the second time with a trailing slash.
  const std::string mounts = dir.write("mounts",
                                       "/dev/sda1 / ext4 rw 0 0\n"
                                       "/dev/sr0 " +
                                           (dir / "disc\\040one") +
                                           " iso9660 ro 0 0\n"
                                           "/dev/sdb1 " +
                                           (dir / "disc2") +
                                           " vfat rw 0 0\n"
                                           "/dev/sr1 " +
                                           (dir / "disc2") + "/ udf ro 0 0\n");
  const win32::DriveMap drives = ::drives("", std::nullopt, mounts);
  // E: has no map entry, so the path is looked for in the mounted folders; only disc2 holds
  // DATA\ZOVA1A.SMK, and names match in any case.
  EXPECT_EQ(drives.toHost("E:\\DATA\\ZOVA1A.SMK"), dir / "disc2/data/zova1a.smk");
  EXPECT_EQ(drives.toHost("d:\\Setup\\README.TXT"), dir / "disc one/setup/readme.txt");
  // A path that is on no disc goes to the first disc folder in the table, with its components kept
  // as written.
  EXPECT_EQ(drives.toHost("E:\\DATA\\NONE.SMK"), dir / "disc one/DATA/NONE.SMK");  // the first
  EXPECT_EQ(drives.toHost("C:\\DATA"), "/DATA");  // C: is never a disc
  // The explicit map comes first.
  EXPECT_EQ(::drives("E:=/opt/game", std::nullopt, mounts).toHost("E:\\DATA"), "/opt/game/DATA");
  // With an empty table there is no disc to answer, so an unmapped letter gives nullopt.
  EXPECT_EQ(::drives("", std::nullopt, "/dev/null").toHost("E:\\DATA"), std::nullopt);
}

TEST(DiscDrives, TheTableIsReadAgainForEveryPath) {
  Folder dir;
  const std::string mounts = dir.write("mounts", "");
  // The same map answers before and after the table file is rewritten, which shows the table is
  // not kept from construction.
  const win32::DriveMap drives = ::drives("", std::nullopt, mounts);
  EXPECT_EQ(drives.toHost("E:\\DATA"), std::nullopt);  // no disc in the drive
  dir.write("cd/data/x", "");
  dir.write("mounts", "/dev/sr0 " + (dir / "cd") + " iso9660 ro 0 0\n");
  EXPECT_EQ(drives.toHost("E:\\DATA"), dir / "cd/data");  // inserted
}

// The disc a setting names, a folder or an image, is in every drive the map does not give, and
// the mount table is not searched.
TEST(DiscDrives, TheNamedDiscIsEveryUnmappedLetter) {
  Folder dir;
  dir.write("folder/data/zova1a.smk", "1");
  const std::string image = dir.write("disc.iso", "not read here");
  dir.write("mounted/data/zova1a.smk", "2");
  const std::string mounts =
      dir.write("mounts", "/dev/sr0 " + (dir / "mounted") + " iso9660 ro 0 0\n");
  // Every map here shares the mount table that holds `mounted`, so a lookup reaching `mounted`
  // would show that the table was searched.
  const auto named = [&](const std::string& disc, const std::string& map = "") {
    win32::Settings settings;
    settings.drives = map;
    settings.mountsPath = mounts;
    settings.disc = disc;
    return win32::DriveMap::fromSettings(settings);
  };
  // The trailing slash on the disc folder is not doubled in the result.
  EXPECT_EQ(named(dir / "folder/").toHost("D:\\DATA\\ZOVA1A.SMK"), dir / "folder/data/zova1a.smk");
  EXPECT_EQ(named(dir / "folder").toHost("C:\\DATA"), "/DATA");
  EXPECT_EQ(named(dir / "folder", "E:=/opt/game").toHost("E:\\DATA"), "/opt/game/DATA");
  // Dots in the path are resolved before the components inside the image are given:
  // Data\..\DATA\X.SMK leaves DATA and X.SMK. The image's contents are not read here.
  const std::optional<win32::DrivePath> inImage = named(image).locate("E:\\Data\\..\\DATA\\X.SMK");
  ASSERT_TRUE(inImage);
  EXPECT_EQ(inImage->host, image);
  EXPECT_EQ(inImage->inImage, (std::vector<std::string>{"DATA", "X.SMK"}));
  // A link to the disc is followed anew at every lookup: pointing it elsewhere changes the disc.
  const std::string link = dir / "drive";
  // The map is built once on the link; pointing the link at the image afterwards changes where the
  // same map's lookups go.
  fs::create_symlink(dir / "folder", link);
  const win32::DriveMap linked = named(link);
  EXPECT_EQ(linked.toHost("E:\\DATA\\ZOVA1A.SMK"), dir / "folder/data/zova1a.smk");
  fs::remove(link);
  fs::create_symlink(image, link);
  EXPECT_EQ(linked.locate("E:\\DATA")->host, image);
  // A disc not there yet is an empty drive, as a mapped one; one that cannot serve is no disc,
  // said once, and the mount table is not searched instead.
  EXPECT_EQ(named(dir / "none.iso").toHost("E:\\DATA"), dir / "none.iso/DATA");
  // /dev/null is a device, neither folder nor image: two lookups on two letters both give nullopt,
  // and the complaint naming CHANNELS_DISC is one line in all.
  testing::internal::CaptureStderr();
  const win32::DriveMap unusable = named("/dev/null");
  EXPECT_EQ(unusable.toHost("E:\\DATA"), std::nullopt);
  EXPECT_EQ(unusable.toHost("F:\\DATA"), std::nullopt);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("CHANNELS_DISC"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(PrefixDrives, LettersFollowTheDosdevicesLinks) {
  Folder dir;
  // A Wine prefix: drive_c and a dosdevices folder of links named after the letters, in lower case
  // with a colon.
  const std::string prefix = dir / "prefix";
  const std::string dosdevices = prefix + "/dosdevices";
  fs::create_directories(prefix + "/drive_c/windows");
  fs::create_directories(dosdevices);
  dir.write("game/data/zova1a.smk", "");
  dir.write("cd/data/zova2a.smk", "");
  dir.write("image/data/zova3a.smk", "");
  dir.write("file", "");
  fs::create_directory_symlink("../drive_c", dosdevices + "/c:");  // relative to dosdevices
  fs::create_directory_symlink(dir / "game", dosdevices + "/e:");  // absolute
  // d: points at a missing folder, but its d:: link names a device that the mount table below
  // lists, so D: reaches that device's mount.
  fs::create_directory_symlink(dir / "gone", dosdevices + "/d:");  // dangling, with a device
  fs::create_symlink("/dev/channels-test-sr0", dosdevices + "/d::");
  fs::create_symlink(dir / "file", dosdevices + "/f:");        // a file: a disc image
  fs::create_symlink("/dev/null", dosdevices + "/g:");         // a device
  // h: and i: point at each other, a loop that no lookup can end.
  fs::create_symlink(dosdevices + "/i:", dosdevices + "/h:");  // h: -> i: -> h:
  fs::create_symlink(dosdevices + "/h:", dosdevices + "/i:");
  fs::create_directory_symlink("/", dosdevices + "/z:");
  const std::string mounts =
      dir.write("mounts", "/dev/channels-test-sr0 " + (dir / "cd") + " iso9660 ro 0 0\n" +
                              "/dev/loop0 " + (dir / "image") + " udf ro 0 0\n");
  // Kept to show that the lookups below leave dosdevices unwritten.
  const auto before = fs::last_write_time(dosdevices);

  const win32::DriveMap drives = ::drives("", prefix, mounts);
  testing::internal::CaptureStderr();
  // A relative link target is taken from the dosdevices folder, so ../drive_c is the prefix's
  // drive_c.
  EXPECT_EQ(drives.toHost("C:\\WINDOWS"), prefix + "/drive_c/windows");
  EXPECT_EQ(drives.toHost("E:\\DATA\\ZOVA1A.SMK"), dir / "game/data/zova1a.smk");
  EXPECT_EQ(drives.toHost("D:\\DATA\\ZOVA2A.SMK"), dir / "cd/data/zova2a.smk");  // by device
  EXPECT_EQ(drives.toHost("Z:\\TMP"), "/tmp");
  // A link to a file makes the letter a disc image: locate gives the image and the components
  // inside it, with . and .. resolved.
  const auto image = drives.locate("f:\\Data\\.\\..\\DATA\\ZOVA3A.SMK");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->host, dir / "file");
  EXPECT_EQ(image->inImage, (std::vector<std::string>{"DATA", "ZOVA3A.SMK"}));
  EXPECT_EQ(drives.toHost("F:\\DATA"), std::nullopt) << "no host path inside an image";
  // Letters whose links lead nowhere usable fall through to the discs.
  for (const char* broken :
       {"G:\\DATA\\ZOVA3A.SMK", "H:\\DATA\\ZOVA3A.SMK", "Q:\\DATA\\ZOVA3A.SMK"}) {
    // G: (a device), H: (a loop) and Q: (no link) all end on the mounted discs, and of those only
    // the image folder holds ZOVA3A.SMK.
    EXPECT_EQ(drives.toHost(broken), dir / "image/data/zova3a.smk") << broken;
  }
  // Host paths are turned back into letters: /usr/bin/channels goes under Z:, whose link is /, and
  // a path under the prefix's drive_c goes under C:.
  EXPECT_EQ(drives.toDos("/usr/bin/channels"), "Z:\\usr\\bin\\channels");
  EXPECT_EQ(drives.toDos(prefix + "/drive_c/x.exe"), "C:\\x.exe");
  // G: and H: are looked up a second time to show that each broken link is reported only the first
  // time.
  drives.toHost("G:\\AGAIN");
  drives.toHost("H:\\AGAIN");
  const std::string said = testing::internal::GetCapturedStderr();
  // Following h: reaches i:, so i: is named too although no path used it; each of the three
  // appears once, and the output is three lines.
  for (const char* link : {"/g:", "/h:", "/i:"}) {
    const std::string named = "Wine drive " + dosdevices + link + " ";
    EXPECT_NE(said.find(named), std::string::npos) << said;
    EXPECT_EQ(said.find(named), said.rfind(named)) << "told once: " << said;
  }
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << said;
  EXPECT_EQ(fs::last_write_time(dosdevices), before);

  // The explicit map comes before the prefix; without the prefix's c:, C: is "/".
  EXPECT_EQ(::drives("E:=/opt/game", prefix, mounts).toHost("E:\\A"), "/opt/game/A");
  // Removing c: after the map was built still changes C:, because links are read at each lookup;
  // without c:, C: falls back to the host root.
  fs::remove(dosdevices + "/c:");
  EXPECT_EQ(drives.toHost("C:\\TMP"), "/tmp");
}

}  // namespace
