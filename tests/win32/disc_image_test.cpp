// Disc images read in place: the same folder written as each kind of image (by xorriso and
// genisoimage, and by tests/win32/image_layouts.py in the layouts of CD ripping programs: cue
// sheets, bare raw sectors, CloneCD, Alcohol 120% and Nero) gives the same names and bytes,
// and damaged images give "not found", a failed read or an error that says what is wrong.
#include "host/disc/disc_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "base/little_endian.h"
#include "host/disc/clone_cd.h"
#include "host/disc/cue_sheet.h"

namespace {

namespace fs = std::filesystem;
using win32::DiscImage;
using Outcome = DiscImage::Outcome;

// The logical sector size of ISO 9660 and UDF, which the images here are built with.
constexpr size_t kSector = 2048;

// The same seed always gives the same bytes, so the files are the same on every run.
std::string bytes(size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

std::string readHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as bytes; a missing file gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The folder every image is made of, and the images, made once for all the tests here.
class Images : public testing::Test {
 protected:
  // Runs once before the suite: the tree is written, then each image is built from it by an
  // outside command, so xorriso, genisoimage and python3 must be on PATH.
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/channels-images-XXXXXX";
    dir_ = mkdtemp(pattern);
    fs::create_directories(dir_ + "/tree/DATA");
    fs::create_directories(dir_ + "/tree/extras");
    writeHostFile(dir_ + "/tree/DATA/ZOVA1A.SMK", kMovie);
    writeHostFile(dir_ + "/tree/extras/readme.txt", "hello\n");
    writeHostFile(dir_ + "/tree/EMPTY", "");
    // The folder is quoted for the shell, and the tools' chatter on standard error is discarded.
    const std::string tree = " '" + dir_ + "/tree' 2>/dev/null";
    // --norock leaves only ISO 9660 names, and -J adds Joliet beside them.
    make("xorriso -as mkisofs -quiet --norock -o " + path("plain.iso") + tree);
    make("xorriso -as mkisofs -quiet --norock -J -o " + path("joliet.iso") + tree);
    make("xorriso -as mkisofs -quiet -R -o " + path("rock.iso") + tree);
    // genisoimage writes one image with both Rock Ridge and Joliet, then one with UDF beside ISO
    // 9660.
    make("genisoimage -quiet -R -J -o " + path("both.iso") + tree);
    make("genisoimage -quiet -udf -o " + path("udf.iso") + tree);
    // Every layout is made from joliet.iso, so each should show the Joliet names.
    for (const auto& [layout, out] : kLayouts) {
      make("python3 " CHANNELS_SOURCE_DIR "/tests/win32/image_layouts.py " + std::string(layout) +
           " " + path("joliet.iso") + " " + path(out));
    }
  }

  // The layouts image_layouts.py writes joliet.iso in, and the file each is opened by.
  static constexpr std::pair<const char*, const char*> kLayouts[] = {
      {"cue", "joliet.cue"},  // and joliet.bin beside it, opened bare
      {"bin2", "mode2.bin"},
      {"bin1-sub", "raw-sub.iso"},  // named as if it held 2048-byte sectors
      {"bin2-sub", "mode2-sub.img"},
      {"ccd", "clone.ccd"},
      {"ccd2", "clone2.ccd"},  // opened by its .img
      {"mds", "alcohol.mds"},
      {"mds-sub", "alcohol-sub.mds"},
      {"nrg-old", "old.nrg"},
      {"nrg-new", "new.nrg"},
      {"nrg-tao", "tao.nrg"},
  };
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static std::string path(const std::string& name) { return dir_ + "/" + name; }
  static void make(const std::string& command) {
    // The ASSERT returns only from make, so a failed command does not stop the other images from
    // being built.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  static std::unique_ptr<DiscImage> open(const std::string& name) {
    // On failure the error's reason is printed and null is returned, so callers skip that kind
    // with continue.
    auto image = DiscImage::open(path(name));
    EXPECT_TRUE(image) << name << ": " << image.error().reason;
    return image ? std::move(*image) : nullptr;
  }

  // The whole of a file in the image, or "(unreadable)".
  static std::string contents(const DiscImage& image, const win32::DiscEntry& file) {
    // The buffer is ten bytes longer than the file, so a read that overran the file's size would
    // show in the returned count.
    std::string bytes(file.size + 10, '\0');
    auto n = image.read(file, 0, std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    // The returned count trims the buffer; a failed read (nullopt) gives "(unreadable)", which no
    // expected content equals.
    return n ? bytes.substr(0, *n) : "(unreadable)";
  }

  // 5000 bytes take three 2048-byte sectors (4096 + 904), so reads cross sector boundaries.
  static inline const std::string kMovie = bytes(5000, 1);  // more than two sectors
  static inline std::string dir_;
};

TEST_F(Images, EveryKindShowsTheSameFoldersFilesAndBytes) {
  struct Kind {
    const char* image;
    const char* readme;  // the name the image gives extras/readme.txt
  } kinds[] = {
      {"plain.iso", "README.TXT"},   // ISO 9660 names: upper case, ";1" left out
      {"joliet.iso", "readme.txt"},  // Joliet only
      {"rock.iso", "readme.txt"},    // Rock Ridge only
      {"both.iso", "readme.txt"},
      {"udf.iso", "readme.txt"},  // UDF beside ISO 9660: UDF is read
      {"joliet.cue", "readme.txt"},
      {"joliet.bin", "readme.txt"},
      {"mode2.bin", "readme.txt"},
      {"raw-sub.iso", "readme.txt"},
      {"mode2-sub.img", "readme.txt"},
      {"clone.ccd", "readme.txt"},
      {"clone.img", "readme.txt"},
      {"clone2.img", "readme.txt"},
      {"alcohol.mds", "readme.txt"},
      {"alcohol-sub.mds", "readme.txt"},
      {"old.nrg", "readme.txt"},
      {"new.nrg", "readme.txt"},
      {"tao.nrg", "readme.txt"},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.image);
    auto image = open(kind.image);
    // A kind that failed to open has already recorded a failure in open.
    if (!image) continue;
    // Names in either case, whatever the image holds.
    for (const auto& path : {std::vector<std::string>{"DATA", "ZOVA1A.SMK"},
                             {"data", "zova1a.smk"},
                             {"Data", "Zova1A.Smk"}}) {
      const auto found = image->find(path);
      ASSERT_EQ(found.outcome, Outcome::kFound) << path[0] << "\\" << path[1];
      EXPECT_EQ(found.entry.name, "ZOVA1A.SMK");
      EXPECT_FALSE(found.entry.folder);
      EXPECT_EQ(contents(*image, found.entry), kMovie);
    }
    const auto readme = image->find({"EXTRAS", "README.TXT"});
    ASSERT_EQ(readme.outcome, Outcome::kFound);
    EXPECT_EQ(readme.entry.name, kind.readme);
    EXPECT_EQ(contents(*image, readme.entry), "hello\n");
    const auto empty = image->find({"empty"});
    ASSERT_EQ(empty.outcome, Outcome::kFound);
    EXPECT_EQ(contents(*image, empty.entry), "");

    // An empty path is the root folder.
    const auto root = image->find({});
    EXPECT_EQ(root.outcome, Outcome::kFound);
    EXPECT_TRUE(root.entry.folder);
    EXPECT_TRUE(image->find({"extras"}).entry.folder);
    EXPECT_EQ(image->find({"DATA", "NONE.SMK"}).outcome, Outcome::kNoFile);
    // A missing first component is kNoFolder, and so is going on past a file, because a file is no
    // folder.
    EXPECT_EQ(image->find({"NOWHERE", "ZOVA1A.SMK"}).outcome, Outcome::kNoFolder);
    EXPECT_EQ(image->find({"DATA", "ZOVA1A.SMK", "X"}).outcome, Outcome::kNoFolder);

    // Reads from anywhere, short at the end only.
    const auto movie = image->find({"DATA", "ZOVA1A.SMK"}).entry;
    uint8_t part[3000];
    // Offset 1999 with 100 bytes runs from sector 0 into sector 1 (2048 lies between), and the
    // whole span is returned.
    EXPECT_EQ(image->read(movie, 1999, std::span(part, 100)), 100u);
    EXPECT_EQ(std::memcmp(part, kMovie.data() + 1999, 100), 0);
    // From offset 4000 only 1000 of the 5000 bytes remain, so the 3000-byte buffer comes back
    // holding 1000.
    EXPECT_EQ(image->read(movie, 4000, part), 1000u);
    EXPECT_EQ(std::memcmp(part, kMovie.data() + 4000, 1000), 0);
    // At or past the end a read gives zero bytes, not a failure, even 1 TiB in.
    EXPECT_EQ(image->read(movie, 5000, part), 0u);
    EXPECT_EQ(image->read(movie, uint64_t{1} << 40, part), 0u);
  }
}

TEST_F(Images, AFolderListsWhatItsNamesFind) {
  for (const char* name : {"plain.iso", "joliet.iso", "rock.iso", "udf.iso", "joliet.cue"}) {
    SCOPED_TRACE(name);
    auto image = open(name);
    if (!image) continue;
    // The root holds DATA, extras and EMPTY, in whatever case the image gives them.
    const auto root = image->list(image->find({}).entry);
    ASSERT_TRUE(root);
    std::set<std::string> names;
    for (const win32::DiscEntry& entry : *root) {
      names.insert(entry.name);
      // Each entry is the one its name finds.
      const auto found = image->find({entry.name});
      EXPECT_EQ(found.entry.where, entry.where) << entry.name;
      EXPECT_EQ(found.entry.folder, entry.folder) << entry.name;
    }
    EXPECT_EQ(names.size(), 3u);
    const auto data = image->list(image->find({"DATA"}).entry);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->size(), 1u);
    EXPECT_EQ(data->front().name, "ZOVA1A.SMK");
    EXPECT_EQ(contents(*image, data->front()), kMovie);
    // list on a file gives nothing.
    EXPECT_FALSE(image->list(data->front()));  // a file is no folder
  }
}

// Rock Ridge names are UTF-8, shown in the ANSI code page; a folder that genisoimage moves out
// of a path deeper than ISO 9660 allows (into "rr_moved") shows where it belongs.
TEST_F(Images, RockRidgeNamesAndMovedFoldersShowAsMade) {
  std::string deep = dir_ + "/rock";
  std::vector<std::string> folders;
  // Ten nested folders are deeper than the eight levels ISO 9660 allows, so genisoimage relocates
  // part of the tree.
  for (int i = 0; i < 10; ++i) {
    // Long names put the entries that tell where a moved folder belongs in continuation areas.
    folders.push_back(std::string(i % 2 ? 150 : 3, 'a' + i));
    deep += "/" + folders.back();
  }
  fs::create_directories(deep);
  // The file's name is UTF-8 with an accented letter and a CJK character.
  writeHostFile(deep + "/caf\xC3\xA9 \xE6\x97\xA5.txt", kMovie);
  const std::string tree = " '" + dir_ + "/rock' 2>/dev/null";
  make("genisoimage -quiet -R -o " + path("moved.iso") + tree);
  make("xorriso -as mkisofs -quiet -R -o " + path("deep.iso") + tree);
  // Both tools' images must show the tree as it was made.
  for (const char* name : {"moved.iso", "deep.iso"}) {
    SCOPED_TRACE(name);
    auto image = open(name);
    if (!image) continue;
    EXPECT_EQ(image->fileSystem(), "ISO 9660 with Rock Ridge names");
    const auto root = image->list(image->find({}).entry);
    ASSERT_TRUE(root);
    // The relocation folder is hidden from the root listing, leaving only the first folder.
    ASSERT_EQ(root->size(), 1u);  // no rr_moved
    EXPECT_EQ(root->front().name, folders[0]);
    std::vector<std::string> movie = folders;
    // The accented letter has a byte in the ANSI code page and the CJK character does not, so the
    // CJK character shows as '?'.
    movie.push_back("caf\xE9 ?.txt");
    const auto found = image->find(movie);
    ASSERT_EQ(found.outcome, Outcome::kFound);
    EXPECT_EQ(found.entry.name, movie.back());
    EXPECT_EQ(contents(*image, found.entry), kMovie);
    const auto last = image->list(image->find(folders).entry);
    ASSERT_TRUE(last);
    ASSERT_EQ(last->size(), 1u);
    EXPECT_EQ(last->front().name, movie.back());
  }
}

TEST_F(Images, FilesThatAreNoImagesAreToldApart) {
  // An empty file and 300 sectors of noise hold no volume descriptors to find.
  writeHostFile(path("empty.iso"), "");
  writeHostFile(path("noise.iso"), bytes(300 * kSector, 2));
  // Raw sectors with a sync pattern in one probed sector only.
  std::string oneSync = readHostFile(path("joliet.bin"));
  // Clearing byte 1 of sector 17 (2352 bytes a sector) breaks that sector's sync pattern, so only
  // one probed sector keeps one and the file is not taken as raw sectors.
  oneSync[17 * 2352 + 1] = 0;
  writeHostFile(path("one-sync.bin"), oneSync);
  // A well-formed sheet whose data file is absent.
  writeHostFile(path("nobin.cue"),
                "FILE \"missing.bin\" BINARY\n  TRACK 01 MODE1/2352\n"
                "    INDEX 01 00:00:00\n");
  struct Case {
    const char* file;
    const char* why;
  } cases[] = {
      {"empty.iso", "no ISO 9660 or UDF"},    {"noise.iso", "no ISO 9660 or UDF"},
      {"one-sync.bin", "no ISO 9660 or UDF"}, {"nobin.cue", "missing.bin, cannot be read"},
      {"missing.iso", "No such file"},        {"", "not a file"},  // the folder
  };
  for (const Case& c : cases) {
    // path("") is the image folder itself, with a trailing slash.
    const auto image = DiscImage::open(path(c.file));
    ASSERT_FALSE(image) << c.file;
    EXPECT_NE(image.error().reason.find(c.why), std::string::npos)
        << c.file << ": " << image.error().reason;
  }
}

TEST(CueSheet, TheFirstTracksFileAndSectorsAreRead) {
  struct Case {
    const char* sheet;
    const char* file;  // "" when the sheet is refused
    uint32_t stride = 0;
    uint32_t dataOffset = 0;
    uint64_t start = 0;
    const char* why = "";
  } cases[] = {
      {"FILE \"Game Disc.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n",
       "Game Disc.bin", 2352, 16},
      {"\xEF\xBB\xBFREM made by hand\r\nCATALOG 0000000000000\r\nCDTEXTFILE \"/dev/zero\"\r\n"
       "file game.bin binary\r\ntrack 1 mode2/2352\r\nFLAGS DCP\r\nindex 00 00:00:00\r\n"
       "INDEX 01 00:02:00\r\n",
       "game.bin", 2352, 24, 150},
      {"FILE a.iso BINARY\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\nTRACK 02 AUDIO\n", "a.iso", 2048,
       0},
      {"FILE a.bin BINARY\nTRACK 01 MODE2/2336\nINDEX 01 1:00:01", "a.bin", 2336, 8, 4501},
      {"FILE a.bin BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", "", 0, 0, 0, "holds no data"},
      {"TRACK 01 MODE1/2352\nINDEX 01 00:00:00\n", "", 0, 0, 0, "damaged (line 1)"},
      {"FILE a.wav WAVE\nTRACK 01 MODE1/2352\n", "", 0, 0, 0, "damaged (line 1)"},
      {"FILE \"\" BINARY\n", "", 0, 0, 0, "damaged (line 1)"},
      {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:60:00\n", "", 0, 0, 0, "line 3"},
      {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 -1:00:00\n", "", 0, 0, 0, "line 3"},
      {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00\n", "", 0, 0, 0, "line 3"},
      {"FILE a.bin BINARY\nTRACK 01 MODE1/2352\nFILE b.bin BINARY\nINDEX 01 00:00:00\n", "", 0, 0,
       0, "no start"},
      {"REM nothing\n", "", 0, 0, 0, "names no track"},
      {"", "", 0, 0, 0, "names no track"},
  };
  // Stride is the bytes per sector in the file and dataOffset is where the 2048 data bytes begin:
  // 16 in MODE1/2352 after the sync and header, 24 in MODE2/2352 after the subheader as well, 8 in
  // MODE2/2336, and 0 in MODE1/2048.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    const auto track = win32::readCueSheet(c.sheet);
    if (*c.file == '\0') {
      ASSERT_FALSE(track);
      EXPECT_NE(track.error().reason.find(c.why), std::string::npos) << track.error().reason;
      continue;
    }
    // The second sheet shows that a byte order mark, CRLF lines, lower-case keywords and lines of
    // no use are all accepted, and the third shows that an audio track after the data track is
    // allowed.
    ASSERT_TRUE(track) << track.error().reason;
    EXPECT_EQ(track->file, c.file);
    EXPECT_EQ(track->stride, c.stride);
    EXPECT_EQ(track->dataOffset, c.dataOffset);
    EXPECT_EQ(track->start, c.start);
  }
}

TEST(CloneCdSheet, TheFirstDataTracksStartAndModeAreRead) {
  const std::string head = "[CloneCD]\nVersion=3\n[Disc]\nTocEntries=3\n";
  const auto entry = [](int n, const char* point, const char* control, const char* plba) {
    return "[Entry " + std::to_string(n) + "]\nSession=1\nPoint=" + point + "\nControl=" + control +
           "\nALBA=-150\nPLBA=" + plba + "\n";
  };
  struct Case {
    std::string sheet;
    uint64_t start = 0;
    uint32_t dataOffset = 0;
    const char* why = "";  // when refused
  } cases[] = {
      {head + entry(0, "0xa0", "0x04", "0") + entry(1, "0x01", "0x04", "0") + "[TRACK 1]\nMODE=1\n",
       0, 16},
      // An audio track first (CD-Extra): the data track is the second; its mode from the sectors.
      {head + entry(0, "0x01", "0x00", "0") + entry(1, "0x02", "0x04", "9000") +
           "[TRACK 2]\nMODE=2\n",
       9000, 24},
      {"; by hand\r\n  [clonecd]  \r\n[Entry 0]\r\npoint = 1\r\ncontrol=4\r\nplba=150\r\n", 150, 0},
      {head + entry(0, "0x01", "0x00", "0"), 0, 0, "no data track"},
      {head, 0, 0, "lists no track"},
      {"[Disc]\n" + entry(0, "0x01", "0x04", "0"), 0, 0, "not a CloneCD control file"},
      {head + entry(0, "0x01", "0x04", "-1"), 0, 0, "track 1 no start"},
      {head + entry(0, "0x01", "0x04", "0") + "[TRACK 1]\nMODE=0\n", 0, 0, "the mode 0"},
      {head + entry(0, "0x01", "0x04", "zero"), 0, 0, "damaged (line 10)"},
      {head + "[Entry 0\n", 0, 0, "damaged (line 5)"},
      {head + "[Entry]\n", 0, 0, "damaged (line 5)"},
      {head + "Point\n", 0, 0, "damaged (line 5)"},
      {head + "Comment=" + std::string(2000, 'x') + "\n", 0, 0, "damaged (line 5)"},
  };
  // Point 0xa0 is a pseudo-entry, not a track; Control 0x04 marks a data track and 0x00 an audio
  // one. start is the data track's PLBA, and dataOffset follows its MODE: 16 for mode 1, 24 for
  // mode 2, and 0 in the hand-made sheet that has no [TRACK] section.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    const auto track = win32::readCloneCdSheet(c.sheet);
    if (*c.why) {
      ASSERT_FALSE(track);
      EXPECT_NE(track.error().reason.find(c.why), std::string::npos) << track.error().reason;
      continue;
    }
    ASSERT_TRUE(track) << track.error().reason;
    EXPECT_EQ(track->start, c.start);
    EXPECT_EQ(track->dataOffset, c.dataOffset);
  }
}

// Descriptors damaged or missing their data give an error that says so; every change is made
// to a copy of a good image of the layout.
TEST_F(Images, DamagedDescriptorsSayWhatIsWrong) {
  // Overwrites value.size() bytes in place, so the file keeps its length.
  const auto set = [](std::string& bytes, size_t at, std::string_view value) {
    bytes.replace(at, value.size(), value);
  };
  // Nero's fields are big-endian.
  const auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  const std::string mds = readHostFile(path("alcohol.mds"));
  const std::string nrg = readHostFile(path("old.nrg"));
  // The offset just past the DAOI chunk's tag and 4-byte size, where its body starts, so dao - 4
  // is its size field.
  const size_t dao = nrg.find("DAOI") + 8;
  struct Case {
    const char* what;
    std::string file;  // written, with its data file beside it when it needs one
    std::function<void(std::string&)> damage;
    const char* why;
  } cases[] = {
      {"a .ccd without its .img", "lone.ccd",
       [&](std::string& b) { b = readHostFile(path("clone.ccd")); },
       "the .img file beside its CloneCD control file is missing"},
      {"a .ccd of no data track", "clone.ccd",
       [&](std::string& b) {
         b = readHostFile(path("clone.ccd"));
         // Byte 11 of "Control=0x04" is the 4; making it 0 marks each entry as audio, and the loop
         // ends once no data entry is left.
         for (size_t at; (at = b.find("Control=0x04")) != std::string::npos;) b[at + 11] = '0';
       },
       "no data track"},
      {"a .ccd past the .img's end", "clone.ccd",
       [&](std::string& b) {
         b = readHostFile(path("clone.ccd"));
         // The file has CRLF lines; a start of sector 9 puts the track where the .img holds no
         // volume.
         for (size_t at; (at = b.find("PLBA=0\r")) != std::string::npos;) set(b, at, "PLBA=9");
       },
       "no ISO 9660 or UDF"},
      {"an .mds of another program", "alcohol.mds",
       [&](std::string& b) {
         b = mds;
         b[0] = 'X';
       },
       "not an Alcohol 120% descriptor"},
      {"an .mds cut in its tracks", "alcohol.mds", [&](std::string& b) { b = mds.substr(0, 200); },
       "its tracks lie past its end"},
      {"an .mds of 2000-byte sectors", "alcohol.mds",
       [&](std::string& b) {
         // The two bytes 0xD0 0x07 are 2000 in little-endian order, written where the first
         // track's sector size is kept.
         b = mds;
         set(b, 88 + 24 + 3 * 80 + 16, "\xD0\x07");
       },
       "track 1 has sectors of 2000 bytes"},
      {"an .mds naming a missing .mdf", "alcohol.mds",
       [&](std::string& b) {
         // Replacing the *.mdf name with x.mdf points the descriptor at a file that is not there.
         b = mds;
         set(b, b.find("*.mdf"), "x.mdf");
       },
       "x.mdf, cannot be read"},
      {"an .mds without its .mdf", "lone.mds", [&](std::string& b) { b = mds; },
       "the .mdf file beside its Alcohol 120% descriptor is missing"},
      {"an .nrg without its footer", "old.nrg",
       [&](std::string& b) { b = nrg.substr(0, nrg.size() - 8); }, "not a Nero image"},
      {"an .nrg whose chunks start past its end", "old.nrg",
       [&](std::string& b) {
         // The last four bytes give where the chunks start; 0x7FFFFFFF lies past the end of any
         // file here.
         b = nrg;
         set(b, b.size() - 4, be32(0x7FFFFFFF));
       },
       "its chunks start past its end"},
      {"an .nrg chunk running past its end", "old.nrg",
       [&](std::string& b) {
         b = nrg;
         set(b, dao - 4, be32(0x7FFFFFFF));
       },
       "a chunk runs past its end"},
      {"an .nrg of no track and no END!", "old.nrg",
       [&](std::string& b) {
         b = nrg;
         // dao - 5 is the last letter of the DAOI tag, so the chunk becomes an unknown DAOZ and no
         // track is left; the 8 bytes erased are the END! tag and its size.
         b[dao - 5] = 'Z';
         b.erase(b.find("END!"), 8);
       },
       "no END! chunk"},
      {"an .nrg of 2352-byte sectors in mode 1 2048", "old.nrg",
       [&](std::string& b) {
         // 0x09 0x30 is 2352 in big-endian order.
         b = nrg;
         set(b, dao + 22 + 12, "\x09\x30");
       },
       "sectors of 2352 bytes in mode 0"},
      {"an .nrg track past its sectors", "old.nrg",
       [&](std::string& b) {
         b = nrg;
         set(b, dao + 22 + 22, be32(0x7FFFFFF0));
       },
       "lies outside its sectors"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The data files are copied in once and then kept, so each damaged descriptor finds them; the
    // lone.* names have no data file beside them.
    fs::create_directories(path("damaged"));
    std::string bytes;
    c.damage(bytes);
    // Each case overwrites its file in the shared folder, so no earlier damage carries into it.
    writeHostFile(path("damaged/") + c.file, bytes);
    for (const char* data : {"clone.img", "alcohol.mdf"}) {
      if (!fs::exists(path("damaged/") + data)) fs::copy_file(path(data), path("damaged/") + data);
    }
    const auto image = DiscImage::open(path("damaged/") + c.file);
    ASSERT_FALSE(image);
    EXPECT_NE(image.error().reason.find(c.why), std::string::npos) << image.error().reason;
  }
}

// An ISO 9660 image of the tree without Joliet or Rock Ridge, to change by hand: its records
// are where the primary volume descriptor leads.
class PlainImage {
 public:
  // The whole image is held in memory, changed there, and then written out by the test.
  explicit PlainImage(const std::string& path) : bytes_(readHostFile(path)) {}

  // The offset of the record called `name` (as on the disc, version included) in the folder
  // whose record is at `folder`.
  size_t record(size_t folder, const std::string& name) const {
    // A directory record keeps its extent's sector as a little-endian 32-bit value at byte 2 and
    // its byte length at byte 10, each followed by a big-endian copy.
    const size_t start = le32(folder + 2) * kSector;
    for (size_t at = start; at < start + le32(folder + 10);) {
      const uint8_t length = byte(at);
      // A zero length byte ends a sector's records, because records never cross into the next
      // sector, so the scan goes on at the next sector's start.
      if (length == 0) {
        at = (at / kSector + 1) * kSector;
        continue;
      }
      // Byte 32 is the name's length and the name starts at byte 33; the comparison is exact, so
      // the version suffix ";1" must be part of `name`.
      if (bytes_.compare(at + 33, byte(at + 32), name) == 0) return at;
      at += length;
    }
    ADD_FAILURE() << name << " not found";
    // Returning offset 0 after the failure lets the case go on and fail by itself.
    return 0;
  }
  // The primary volume descriptor is sector 16, and its root folder's record starts 156 bytes into
  // it.
  static size_t root() { return 16 * kSector + 156; }

  // Sets a both-endian 32-bit field.
  void set32(size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      // The low bytes go at at..at+3 and the same value in big-endian order at at+4..at+7.
      bytes_[at + i] = static_cast<char>(value >> (8 * i));
      bytes_[at + 7 - i] = static_cast<char>(value >> (8 * i));
    }
  }
  uint32_t le32(size_t at) const {
    return base::readLe32(reinterpret_cast<const uint8_t*>(bytes_.data()) + at);
  }
  uint8_t byte(size_t at) const { return static_cast<uint8_t>(bytes_[at]); }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

TEST_F(Images, DamagedIso9660ImagesGiveNotFoundOrAFailedRead) {
  const PlainImage whole(path("plain.iso"));
  const size_t data = whole.record(PlainImage::root(), "DATA");
  const size_t movie = whole.record(data, "ZOVA1A.SMK;1");
  // The movie's first sector, taken from its record's extent field.
  const uint32_t movieSector = whole.le32(movie + 2);
  struct Case {
    const char* what;
    std::function<void(PlainImage&)> damage;
    Outcome lookup;  // of DATA\ZOVA1A.SMK, whose end then cannot be read
  } cases[] = {
      {"cut in the movie", [&](PlainImage& i) { i.bytes().resize(movieSector * kSector + 3000); },
       Outcome::kFound},
      {"cut before the folders",
       [&](PlainImage& i) { i.bytes().resize(whole.le32(PlainImage::root() + 2) * kSector); },
       Outcome::kNoFolder},
      {"a folder past the end", [&](PlainImage& i) { i.set32(data + 2, 0x7FFFFFFF); },
       Outcome::kNoFile},
      {"a file past the end", [&](PlainImage& i) { i.set32(movie + 2, 0xFFFFFFF0); },
       Outcome::kFound},
      {"a file longer than the image", [&](PlainImage& i) { i.set32(movie + 10, 0xFFFFFFFF); },
       Outcome::kFound},
      {"the root folder 4 GiB long",
       [&](PlainImage& i) { i.set32(PlainImage::root() + 10, 0xFFFFFFFF); }, Outcome::kNoFolder},
      {"a folder inside itself",
       [&](PlainImage& i) { i.set32(data + 2, whole.le32(PlainImage::root() + 2)); },
       Outcome::kNoFolder},
      {"a record shorter than its header",
       [&](PlainImage& i) { i.bytes()[data] = static_cast<char>(20); }, Outcome::kNoFolder},
      {"a record shorter than its name",
       [&](PlainImage& i) { i.bytes()[movie + 32] = static_cast<char>(200); }, Outcome::kNoFile},
  };
  // Each case damages a fresh copy; an image that fails to open is reported by open, and the case
  // goes no further.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlainImage damaged(path("plain.iso"));
    c.damage(damaged);
    writeHostFile(path("damaged.iso"), damaged.bytes());
    auto image = open("damaged.iso");
    if (!image) continue;
    const auto found = image->find({"DATA", "ZOVA1A.SMK"});
    EXPECT_EQ(found.outcome, c.lookup);
    if (found.outcome != Outcome::kFound) continue;
    uint8_t buffer[3000];
    // The last 100 bytes lie beyond what the damaged image holds, so the read fails with nullopt
    // rather than returning fewer bytes.
    EXPECT_EQ(image->read(found.entry, found.entry.size - 100, std::span(buffer, 100)),
              std::nullopt);
    // The part before a cut still reads.
    if (std::string(c.what) == "cut in the movie") {
      // 3000 bytes were kept past the movie's first sector, so its first 3000 bytes still read.
      EXPECT_EQ(image->read(found.entry, 0, std::span(buffer, 3000)), 3000u);
    }
  }
}

// genisoimage's UDF image of the tree, to change by hand: descriptors are found by their tags.
class UdfImage {
 public:
  explicit UdfImage(const std::string& path) : bytes_(readHostFile(path)) {}

  // The file identifier descriptor naming `name` (8-bit characters, no implementation use).
  size_t fid(const std::string& name) const {
    // A file identifier descriptor starts 38 bytes before its name's compression byte 8, which
    // marks 8-bit characters; its tag identifier 0x101 is checked.
    const size_t at = bytes_.find("\x08" + name) - 38;
    EXPECT_EQ(le16(at), 0x101) << name;
    return at;
  }
  // The file entry a file identifier descriptor points to.
  size_t entryOf(size_t fid) const { return (partitionStart() + le32(fid + 24)) * kSector; }
  // The root folder's entry: where the first identifier (its parent, itself) points.
  uint32_t rootBlock() const { return le32(fid("DATA") - 40 + 24); }

  void set32(size_t at, uint32_t value) {
    // UDF fields are little-endian only, unlike the both-endian fields of ISO 9660.
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>(value >> (8 * i));
  }
  // Sets the checksum of the tag at `at` again after a change to it.
  void retag(size_t at) {
    // The checksum is the sum, modulo 256, of the tag's 16 bytes except byte 4, which is the
    // checksum itself.
    uint8_t sum = 0;
    for (int i = 0; i < 16; ++i)
      if (i != 4) sum = static_cast<uint8_t>(sum + bytes_[at + i]);
    bytes_[at + 4] = static_cast<char>(sum);
  }
  std::string& bytes() { return bytes_; }

 private:
  uint32_t partitionStart() const {
    // Sectors are scanned from sector 16; tag identifier 5 is the partition descriptor, whose
    // starting block is at byte 188.
    for (size_t at = 16 * kSector; at < bytes_.size(); at += kSector)
      if (le16(at) == 5) return le32(at + 188);
    ADD_FAILURE() << "no partition";
    return 0;
  }
  uint16_t le16(size_t at) const {
    return base::readLe16(reinterpret_cast<const uint8_t*>(bytes_.data()) + at);
  }
  uint32_t le32(size_t at) const {
    return base::readLe32(reinterpret_cast<const uint8_t*>(bytes_.data()) + at);
  }

  std::string bytes_;
};

TEST_F(Images, DamagedUdfImagesGiveNotFoundOrAFailedRead) {
  const UdfImage whole(path("udf.iso"));
  // In the DATA identifier, its entry's block is at byte 24 (inside the long allocation descriptor
  // at bytes 20 to 35), and its implementation-use length is at byte 36.
  const size_t data = whole.fid("DATA");
  // A file entry's sector is the partition start plus the identifier's block.
  const size_t dataEntry = whole.entryOf(data);
  const size_t movieEntry = whole.entryOf(whole.fid("ZOVA1A.SMK"));
  // In a file entry the information length is 64 bits at byte 56, so setting its upper half at
  // byte 60 to 1 makes a folder of 4 GiB or more. The allocation descriptors start at byte 176,
  // after the extended attributes.
  struct Case {
    const char* what;
    std::function<void(UdfImage&)> damage;
    Outcome lookup;  // of DATA\ZOVA1A.SMK, whose end then cannot be read
  } cases[] = {
      {"a folder inside itself", [&](UdfImage& i) { i.set32(data + 24, whole.rootBlock()); },
       Outcome::kNoFolder},
      {"a name running past its folder", [&](UdfImage& i) { i.set32(data + 36, 0xFFFF); },
       Outcome::kNoFolder},
      {"extents longer than their entry",
       [&](UdfImage& i) {
         // File entry bytes 168 and 172 hold the lengths of the extended attributes and of the
         // allocation descriptors.
         i.set32(dataEntry + 172, 0xFFFFFFFF);
         i.retag(dataEntry);
       },
       Outcome::kNoFolder},
      {"attributes longer than their entry",
       [&](UdfImage& i) {
         i.set32(dataEntry + 168, 0x7FFFFFF0);
         i.retag(dataEntry);
       },
       Outcome::kNoFolder},
      {"a folder of 4 GiB", [&](UdfImage& i) { i.set32(dataEntry + 60, 1); }, Outcome::kNoFile},
      {"a file outside the partition",
       [&](UdfImage& i) { i.set32(movieEntry + 176 + 4, 0x7FFFFFFF); }, Outcome::kFound},
      {"cut in the movie",
       [&](UdfImage& i) { i.bytes().resize(i.bytes().find(kMovie.substr(0, 64)) + 3000); },
       Outcome::kFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UdfImage damaged(path("udf.iso"));
    c.damage(damaged);
    writeHostFile(path("damaged-udf.iso"), damaged.bytes());
    auto image = open("damaged-udf.iso");
    if (!image) continue;
    // The image's ISO 9660 side, undamaged, would find the movie: not finding it shows that
    // UDF was read, and so does a lower-case name.
    const auto found = image->find({"DATA", "ZOVA1A.SMK"});
    EXPECT_EQ(found.outcome, c.lookup);
    if (found.outcome != Outcome::kFound) continue;
    // Only UDF gives the lower-case name readme.txt; ISO 9660 would give README.TXT.
    EXPECT_EQ(image->find({"EXTRAS", "README.TXT"}).entry.name, "readme.txt");
    uint8_t buffer[100];
    // Reading the last 100 bytes runs past what the damaged image holds, so it fails.
    EXPECT_EQ(image->read(found.entry, found.entry.size - 100, buffer), std::nullopt);
  }
}

}  // namespace
