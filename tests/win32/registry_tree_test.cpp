// The registry file format: what it reads, what it writes, what it refuses.
#include "registry/registry_tree.h"

#include <gtest/gtest.h>

#include "win32_api.h"

namespace {

using win32::RegistryTree;

// This is a round trip, so serialize must give back every form the parser accepted here byte for
// byte: the blank lines between keys, the escaped quotes and backslash in HOME and the lower-case
// hex are all part of the expected output.
TEST(RegistryTree, ReadsAnExportAndWritesItBack) {
  const std::string text =
      "REGEDIT4\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Kulvo]\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000]\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS]\n"
      "\"HOME\"=\"C:\\\\GAME \\\"1\\\"\"\n"
      "@=\"default\"\n"
      "\"Raw\"=hex:01,02,ff\n"
      "\"Odd\"=hex(7):41,00,00\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\Windows]\n"
      "\"Last Color Depth\"=dword:00000010\n";
  auto tree = RegistryTree::parse(text);
  ASSERT_TRUE(tree) << tree.error().reason;
  // The path is looked up in lower case while the file spells it in mixed case, so key lookup
  // ignores case; value lookup does too, since home and HOME find the same value.
  const win32::RegistryKey* paths =
      tree->find("hkey_current_user\\software\\kulvo\\corvale 2000\\paths");
  ASSERT_NE(paths, nullptr);
  ASSERT_NE(paths->find("home"), nullptr);
  EXPECT_EQ(paths->find("HOME")->type, static_cast<uint32_t>(REG_SZ));
  // REG_SZ data keeps its terminating NUL. Once the doubled backslash and the escaped quotes are
  // undone, the eleven characters C:\GAME "1" plus the NUL make 12 bytes.
  EXPECT_EQ(paths->find("HOME")->data, std::string("C:\\GAME \"1\"\0", 12));
  // @ is the default value, stored under the empty name.
  EXPECT_EQ(paths->find("")->data, std::string("default\0", 8));
  EXPECT_EQ(paths->find("Raw")->data, "\x01\x02\xff");
  // hex(7) keeps type 7 and its raw bytes as written, which is why the serialized text can match
  // the input.
  EXPECT_EQ(paths->find("Odd")->type, 7u);
  EXPECT_EQ(tree->serialize(), text);
}

// Types are written in hexadecimal, as they are read: a REG_QWORD (11) stays one.
TEST(RegistryTree, TypesAboveNineSurviveASave) {
  // hex(b) is type 11, and hex(ffffffff) is the largest type a uint32_t holds, here with no data;
  // both must be written back in the same hex spelling.
  const std::string text =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"Q\"=hex(b):01,00,00,00,00,00,00,00\n"
      "\"Big\"=hex(ffffffff):\n";
  auto tree = RegistryTree::parse(text);
  ASSERT_TRUE(tree) << tree.error().reason;
  EXPECT_EQ(tree->serialize(), text);
}

TEST(RegistryTree, ContinuedHexLinesAndCarriageReturns) {
  // This combines CRLF line ends with a trailing backslash that continues a hex list onto an
  // indented next line; the two lines join into three bytes.
  auto tree = RegistryTree::parse(
      "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n\"B\"=hex:01,02,\\\r\n  03\r\n");
  ASSERT_TRUE(tree) << tree.error().reason;
  EXPECT_EQ(tree->find("HKEY_CURRENT_USER\\Software\\A")->find("B")->data, "\x01\x02\x03");
}

TEST(RegistryTree, EmptyTextIsAnEmptyRegistry) {
  auto tree = RegistryTree::parse("");
  ASSERT_TRUE(tree);
  // With no keys, serialize still writes the header line.
  EXPECT_EQ(tree->serialize(), "REGEDIT4\n");
}

TEST(RegistryTree, RefusesWhatItDoesNotUnderstand) {
  // Each text must be refused with a reason that names a line: text with no header, a value before
  // any key, an unclosed bracket, key paths without a root (also in a deletion), the 4.00 header,
  // a three-digit dword, one-digit hex bytes, an unclosed string, and a value that is neither a
  // deletion nor a known form.
  const char* bad[] = {
      "not a registry",
      "REGEDIT4\n\"A\"=\"value before any key\"\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\A\n",
      "REGEDIT4\n[-Software\\A]\n",
      "REGEDIT4\n[Software\\A]\n",
      "Windows Registry Editor Version 4.00\n[HKEY_CURRENT_USER\\A]\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"B\"=dword:123\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"B\"=hex:1,2\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"B\"=\"unterminated\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"B\"=-1\n",
  };
  for (const char* text : bad) {
    const auto tree = RegistryTree::parse(text);
    ASSERT_FALSE(tree) << text;
    EXPECT_NE(tree.error().reason.find("line "), std::string::npos) << text;
  }
}

// A name of at most 255 characters, at most 512 levels below the root, as on Windows.
TEST(RegistryTree, KeysBeyondWindowsLimitsAreRefused) {
  const std::string longest = "HKEY_CURRENT_USER\\" + std::string(255, 'n');
  std::string deepest = "HKEY_CURRENT_USER";
  for (int i = 0; i < 512; ++i) deepest += "\\k";
  EXPECT_TRUE(win32::isKeyPathAllowed(longest));
  EXPECT_TRUE(win32::isKeyPathAllowed(deepest));
  // These are the boundary pairs: 255 characters and 512 levels are accepted, while one more
  // character or one more level is refused by both isKeyPathAllowed and the parser.
  for (const std::string& path : {longest + "n", deepest + "\\k"}) {
    EXPECT_FALSE(win32::isKeyPathAllowed(path));
    const auto tree = RegistryTree::parse("REGEDIT4\n[" + path + "]\n");
    ASSERT_FALSE(tree);
    EXPECT_EQ(tree.error().reason.rfind("line 2:", 0), 0u) << tree.error().reason;
  }
}

TEST(RegistryTree, UnicodeTextCutInHalfIsRefused) {
  // A UTF-16LE byte order mark is followed by five bytes, an odd count that cannot form whole code
  // units. Only a non-empty reason is required here, not a line number.
  const auto tree = RegistryTree::parse(std::string("\xFF\xFEW\0i\0n", 7));
  ASSERT_FALSE(tree);
  EXPECT_FALSE(tree.error().reason.empty());
}

// A key deletion takes the keys below it along, but not a key whose name merely starts alike;
// a value deletion takes one value; values under a deleted key are ignored.
TEST(RegistryTree, DeletionsApplyToWhatTheFileListedBefore) {
  // Deleting software\b, written in another case, removes B and its value x. The value after that
  // deletion header goes nowhere, and deleting Missing is no error. Reopening A with Drop=-
  // removes that one value, and - on an absent name is no error either.
  auto tree = RegistryTree::parse(
      "REGEDIT4\n"
      "[HKEY_CURRENT_USER\\Software\\A]\n\"Keep\"=\"1\"\n\"Drop\"=\"2\"\n"
      "[HKEY_CURRENT_USER\\Software\\A\\Sub]\n"
      "[HKEY_CURRENT_USER\\Software\\AB]\n"
      "[HKEY_CURRENT_USER\\Software\\B]\n\"x\"=\"y\"\n"
      "[-HKEY_CURRENT_USER\\software\\b]\n\"ignored\"=\"z\"\n"
      "[-HKEY_CURRENT_USER\\Software\\Missing]\n"
      "[HKEY_CURRENT_USER\\Software\\A]\n\"Drop\"=-\n\"Never There\"=-\n");
  ASSERT_TRUE(tree) << tree.error().reason;
  // A keeps only Keep, A\Sub and AB remain, and B is gone.
  EXPECT_EQ(tree->serialize(),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"Keep\"=\"1\"\n\n"
            "[HKEY_CURRENT_USER\\Software\\A\\Sub]\n\n[HKEY_CURRENT_USER\\Software\\AB]\n");
  // Deleting A takes A\B with it but leaves AB, whose name only shares the prefix.
  tree = RegistryTree::parse(
      "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\A\\B]\n[HKEY_CURRENT_USER\\AB]\n"
      "[-HKEY_CURRENT_USER\\A]\n");
  ASSERT_TRUE(tree) << tree.error().reason;
  EXPECT_EQ(tree->serialize(), "REGEDIT4\n\n[HKEY_CURRENT_USER\\AB]\n");
}

// UTF-16LE text with a byte order mark, as regedit exports it on Windows 2000 and later.
std::string utf16File(const std::u16string& text) {
  // Each code unit is written low byte first, after the FF FE mark.
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

TEST(RegistryTree, ReadsAUnicodeExportAsAnsi) {
  // The characters are chosen around code page 1252: é exists there as E9, € maps to 80, and the
  // CJK character has no 1252 form, so it becomes ?.
  const std::string file = utf16File(
      u"Windows Registry Editor Version 5.00\r\n"
      u"\r\n"
      u"[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS]\r\n"
      u"\"HOME\"=\"C:\\\\Spiele\\\\Corval\u00e9 \u20ac \u4e2d\"\r\n"
      u"\"Expand\"=hex(2):25,00,41,00,ac,20,25,00,00,00\r\n"
      u"\"Multi\"=hex(7):61,00,00,00,e9,00,00,00,00,00\r\n"
      u"\"Raw\"=hex:61,00,\\\r\n"
      u"  62,00\r\n"
      u"\"Depth\"=dword:00000010\r\n");
  auto tree = RegistryTree::parse(file);
  ASSERT_TRUE(tree) << tree.error().reason;
  const win32::RegistryKey* paths =
      tree->find("HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS");
  ASSERT_NE(paths, nullptr);
  struct Case {
    const char* name;
    uint32_t type;
    std::string data;
  };
  // HOME counts 21 characters plus its NUL, 22 bytes. The hex(2) and hex(7) data are UTF-16LE and
  // come out as 1252 bytes too, %A€% plus NUL being five. REG_BINARY bytes are left untouched, and
  // the dword is four little-endian bytes.
  const Case cases[] = {
      {"HOME", REG_SZ, std::string("C:\\Spiele\\Corval\xE9 \x80 ?\0", 22)},
      {"Expand", REG_EXPAND_SZ, std::string("%A\x80%\0", 5)},
      {"Multi", REG_MULTI_SZ, std::string("a\0\xE9\0\0", 5)},
      {"Raw", REG_BINARY, std::string("a\0b\0", 4)},  // binary data stays as it is
      {"Depth", REG_DWORD, std::string("\x10\0\0\0", 4)},
  };
  for (const Case& c : cases) {
    const win32::RegistryValue* v = paths->find(c.name);
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_EQ(v->type, c.type) << c.name;
    EXPECT_EQ(v->data, c.data) << c.name;
  }
  // Written back in our own form.
  EXPECT_EQ(tree->serialize().rfind("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kulvo", 0), 0u);
  EXPECT_NE(tree->serialize().find("\"HOME\"=\"C:\\\\Spiele\\\\Corval\xE9 \x80 ?\"\n"),
            std::string::npos);
}

TEST(RegistryTree, CreatingAKeyCreatesTheKeysAboveIt) {
  RegistryTree tree;
  EXPECT_TRUE(tree.create("HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS"));
  // create returns false for a key that already exists, matched without regard to case. The
  // parents made by the first call keep its spelling, and the root itself is never written as a
  // section.
  EXPECT_FALSE(tree.create("HKEY_CURRENT_USER\\SOFTWARE\\KULVO"));
  EXPECT_EQ(tree.serialize(),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n\n[HKEY_CURRENT_USER\\Software\\Kulvo]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000]\n\n"
            "[HKEY_CURRENT_USER\\Software\\Kulvo\\Corvale 2000\\PATHS]\n");
}

}  // namespace
