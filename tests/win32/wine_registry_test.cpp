// Wine's user.reg as the registry's read-only fallback: the format Wine's server writes, lines
// it would not understand, and the file itself changing or being unusable.
#include "registry/wine_registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "win32_api.h"

namespace {

namespace fs = std::filesystem;
using win32::parseWineRegistry;

const std::string kHead =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
    "\n"
    "#arch=win32\n"
    "\n"
    "[Software\\\\Kulvo\\\\Corvale 2000\\\\PATHS] 1700000000\n"
    "#time=1da0a0b0c0d0e0f\n";
// This is the same key as the parser names it: Wine's paths sit below HKEY_CURRENT_USER, and its
// doubled backslashes become single ones.
const std::string kPaths = "HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS";

TEST(WineRegistry, ReadsEveryKindOfValue) {
  struct Case {
    const char* line;  // under the key; the value is named "v"
    uint32_t type;
    std::string data;
  };
  // Worked escapes: \101 is octal for A and \60 for 0. \x20ac is €, stored as 80, and in \x20acb
  // only four hex digits are taken, so b stays a letter. 中 has no 1252 byte and becomes ?, which
  // with the NUL gives 11 bytes. str(2) and str(7) set the type, hex(4) reads as a dword, and type
  // 0x100a is kept with its bytes.
  const Case cases[] = {
      {"\"v\"=\"C:\\\\Games\\\\Corvale\"", REG_SZ, std::string("C:\\Games\\Corvale\0", 17)},
      {"\"v\"=\"say \\\"hi\\\"\"", REG_SZ, std::string("say \"hi\"\0", 9)},
      {"\"v\"=\"\\t\\n\\r\\a\\b\\e\\f\\v\"", REG_SZ, std::string("\t\n\r\a\b\x1b\f\v\0", 9)},
      {"\"v\"=\"\\101\\60x\\0\"", REG_SZ, std::string("A0x\0\0", 5)},  // octal, 1 to 3 digits
      // Wine escapes every code unit above 127, with four digits when a hex digit follows.
      {"\"v\"=\"caf\\xe9 \\x20ac\\x20acb \\x4e2d\"", REG_SZ,
       std::string("caf\xE9 \x80\x80"
                   "b ?\0",
                   11)},
      {"\"v\"=\"\"", REG_SZ, std::string("\0", 1)},
      {"\"v\" = \"spaced\"", REG_SZ, std::string("spaced\0", 7)},
      {"\"v\"=str:\"s\"", REG_SZ, std::string("s\0", 2)},
      {"\"v\"=str(2):\"%WINDIR%\\\\x\"", REG_EXPAND_SZ, std::string("%WINDIR%\\x\0", 11)},
      {"\"v\"=str(7):\"a\\0b\\0\"", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
      {"\"v\"=dword:0000002a", REG_DWORD, std::string("\x2a\0\0\0", 4)},
      {"\"v\"=dword:ffffffff", REG_DWORD, "\xff\xff\xff\xff"},
      {"\"v\"=hex:01,02,ff", REG_BINARY, "\x01\x02\xff"},
      {"\"v\"=hex:", REG_BINARY, ""},
      {"\"v\"=hex:01,02,\\\n  03,04", REG_BINARY, "\x01\x02\x03\x04"},
      {"\"v\"=hex(2):25,00,41,00,ac,20,00,00", REG_EXPAND_SZ, std::string("%A\x80\0", 4)},
      {"\"v\"=hex(7):e9,00,00,00,00,00", REG_MULTI_SZ, std::string("\xE9\0\0", 3)},
      {"\"v\"=hex(4):01,00,00,00", REG_DWORD, std::string("\x01\0\0\0", 4)},
      {"\"v\"=hex(100a):00", 0x100a, std::string("\0", 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each line is parsed alone after kHead and must not be counted as bad.
    auto file = parseWineRegistry(kHead + c.line + "\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->badLines, 0);
    const win32::RegistryKey* key = file->tree.find(kPaths);
    ASSERT_NE(key, nullptr);
    const win32::RegistryValue* v = key->find("v");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->type, c.type);
    EXPECT_EQ(v->data, c.data);
  }
}

TEST(WineRegistry, NamesKeysAndLineEnds) {
  // This covers CRLF ends, an escaped quote and \xe9 in value names, a [] key, a key with no
  // number whose name holds an escaped ], and an indented value.
  auto file = parseWineRegistry(
      "WINE REGISTRY Version 2\r\n"
      "[Software\\\\Kulvo] 1700000000\r\n"
      "@=\"default\"\r\n"
      "\"na\\\"me\"=\"1\"\r\n"
      "\"Caf\\xe9\"=\"2\"\r\n"
      "[] 1700000000\r\n"
      "\"at the root\"=\"3\"\r\n"
      "[Software\\\\Kulvo\\\\A\\]B]\r\n"
      "  \"indented\"=\"4\"\r\n");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->badLines, 0);
  // Lookup ignores case, but path keeps the file's spelling.
  const win32::RegistryKey* kulvo = file->tree.find("hkey_current_user\\software\\KULVO");
  ASSERT_NE(kulvo, nullptr);
  EXPECT_EQ(kulvo->path, "HKEY_CURRENT_USER\\Software\\Kulvo");
  ASSERT_NE(kulvo->find(""), nullptr);
  EXPECT_EQ(kulvo->find("")->data, std::string("default\0", 8));
  EXPECT_NE(kulvo->find("na\"me"), nullptr);
  EXPECT_NE(kulvo->find("Caf\xE9"), nullptr);
  // The value under [] must not land in the key read before it.
  EXPECT_EQ(kulvo->find("at the root"), nullptr);
  const win32::RegistryKey* odd = file->tree.find("HKEY_CURRENT_USER\\Software\\Kulvo\\A]B");
  ASSERT_NE(odd, nullptr);
  EXPECT_NE(odd->find("indented"), nullptr);
  EXPECT_NE(file->tree.find("HKEY_CURRENT_USER\\Software"), nullptr) << "the keys above";
}

// Like Wine, a line that is not understood is skipped and the rest of the file is read.
TEST(WineRegistry, SkipsLinesItDoesNotUnderstand) {
  struct Case {
    std::string lines;  // between the key and a good value "ok"
    int bad;
  };
  const Case cases[] = {
      {"\"v\"=dword:", 1},
      {"\"v\"=dword:123456789", 1},
      {"\"v\"=hex:1g", 1},
      {"\"v\"=hex:123", 1},
      {"\"v\"=hex(2:00", 1},
      {"\"v\"=\"unterminated", 1},
      {"\"v\"=what:1", 1},
      {"\"v\" \"no equals\"", 1},
      {"\"unterminated name=\"1\"", 1},
      {"garbage", 1},
      {"\xFF\xFE\x01", 1},
      {"\"v\"=hex:01,\\\nzz", 1},  // a continuation that is no hex
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    auto file = parseWineRegistry(kHead + c.lines + "\n\"ok\"=\"yes\"\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->badLines, c.bad);
    EXPECT_EQ(file->firstBadLine, 8);
    const win32::RegistryKey* key = file->tree.find(kPaths);
    ASSERT_NE(key, nullptr);
    EXPECT_NE(key->find("ok"), nullptr);
    EXPECT_EQ(key->find("v"), nullptr);
  }
  // Values without a key: before the first one, and under a key that could not be read.
  auto file = parseWineRegistry(
      "WINE REGISTRY Version 2\n\"a\"=\"1\"\n[Software\\\\Broken\n\"b\"=\"2\"\n[Software]\n"
      "\"c\"=\"3\"\n\"d\"=hex:01,\\");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->badLines, 4);
  EXPECT_EQ(file->firstBadLine, 2);
  EXPECT_NE(file->tree.find("HKEY_CURRENT_USER\\Software")->find("c"), nullptr);
  // Keys beyond Windows' limits (a name of 256 characters, 513 levels) and their values.
  std::string deep = "Software";
  // Software plus 512 more parts is 513 levels below HKEY_CURRENT_USER.
  for (int i = 0; i < 512; ++i) deep += "\\\\k";
  file = parseWineRegistry("WINE REGISTRY Version 2\n[Software\\\\" + std::string(256, 'n') +
                           "]\n\"a\"=\"1\"\n[" + deep + "]\n\"b\"=\"2\"\n");
  ASSERT_TRUE(file);
  // Both keys and both values are bad, four lines in all, and nothing is created, not even
  // Software above them.
  EXPECT_EQ(file->badLines, 4);
  EXPECT_EQ(file->tree.find("HKEY_CURRENT_USER\\Software"), nullptr);
}

TEST(WineRegistry, RefusesWhatIsNoWineRegistry) {
  // Empty text, a lone newline, a regedit export, another version and a header not at the very
  // start are all refused outright, rather than read with bad lines.
  for (const char* text : {"", "\n", "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n",
                           "WINE REGISTRY Version 1\n", " WINE REGISTRY Version 2\n"}) {
    EXPECT_FALSE(parseWineRegistry(text)) << text;
  }
}

// The file as the registry reads it: again when it changes, as empty when it cannot be used.
class WineUserRegistryFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the directory apart from other runs of this test at the same time.
    prefix = fs::temp_directory_path() / ("wine_registry_test." + std::to_string(getpid()));
    fs::create_directories(prefix);
  }
  void TearDown() override { fs::remove_all(prefix); }
  void write(const std::string& text) {
    // Wine's server replaces the file as a whole.
    std::ofstream(prefix / "user.reg.new", std::ios::binary) << text;
    fs::rename(prefix / "user.reg.new", prefix / "user.reg");
  }
  fs::path prefix;
};

TEST_F(WineUserRegistryFile, IsReadAgainWhenItChanges) {
  // The registry is built before any user.reg exists, and each tree() call reflects the file as it
  // now stands: reread after each replacement, empty once it is removed.
  win32::WineUserRegistry registry(prefix.string());
  EXPECT_EQ(registry.tree().find("HKEY_CURRENT_USER\\Software"), nullptr) << "no file yet";
  write("WINE REGISTRY Version 2\n[Software\\\\A]\n\"v\"=\"1\"\n");
  ASSERT_NE(registry.tree().find("HKEY_CURRENT_USER\\Software\\A"), nullptr);
  write("WINE REGISTRY Version 2\n[Software\\\\B]\n\"v\"=\"2\"\n");
  EXPECT_EQ(registry.tree().find("HKEY_CURRENT_USER\\Software\\A"), nullptr);
  EXPECT_NE(registry.tree().find("HKEY_CURRENT_USER\\Software\\B"), nullptr);
  fs::remove(prefix / "user.reg");
  EXPECT_EQ(registry.tree().find("HKEY_CURRENT_USER\\Software\\B"), nullptr);
}

TEST_F(WineUserRegistryFile, AnUnusableFileReadsAsEmptyAndIsReportedOnce) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  // Each case must give exactly one stderr line starting with the path, even though tree() is
  // called twice. Only damaged lines is still read into a tree.
  const Case cases[] = {
      {"not Wine's", [](const fs::path& p) { std::ofstream(p) << "REGEDIT4\n"; },
       "does not start with"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a file"},
      {"huge",
       [](const fs::path& p) {
         std::ofstream(p) << "WINE REGISTRY Version 2\n";
         fs::resize_file(p, win32::kMaxRegistryFileBytes + 1);  // sparse: nothing is written
       },
       "larger than 64 MiB"},
      {"damaged lines",
       [](const fs::path& p) {
         std::ofstream(p) << "WINE REGISTRY Version 2\n[Software\\\\A]\nnonsense\n\"v\"=\"1\"\n";
       },
       "without the lines it does not understand (1 of them, the first at line 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = prefix / "user.reg";
    // remove_all also clears the folder made by the previous case.
    fs::remove_all(file);
    c.make(file);
    win32::WineUserRegistry registry(prefix.string());
    // Capture starts after construction, so the report is expected from tree().
    testing::internal::CaptureStderr();
    registry.tree();
    registry.tree();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("channels: Wine registry " + file.string(), 0), 0u) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  }
  // The damaged lines were skipped, the rest was read.
  win32::WineUserRegistry registry(prefix.string());
  testing::internal::CaptureStderr();
  const win32::RegistryKey* key = registry.tree().find("HKEY_CURRENT_USER\\Software\\A");
  testing::internal::GetCapturedStderr();
  ASSERT_NE(key, nullptr);
  EXPECT_NE(key->find("v"), nullptr);
}

TEST(WineUserRegistry, NoPrefixIsAnEmptyRegistry) {
  // With no prefix there is no file to read, and the tree serializes as the header alone.
  win32::WineUserRegistry registry(std::nullopt);
  EXPECT_EQ(registry.tree().serialize(), "REGEDIT4\n");
}

}  // namespace
