// VerQueryValueA over the module's version record, as the SDL backend reads the product name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/little_endian.h"
#include "res/resource_ids.h"
#include "win32_api.h"

namespace {

// Finds the module's version resource and locks it; nullptr when there is none, so each test's
// first assertion stops there.
const void* versionRecord() {
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
  return found ? LockResource(LoadResource(nullptr, found)) : nullptr;
}

TEST(VersionQuery, FindsTextsAndBinaryValuesByTheirPath) {
  const void* record = versionRecord();
  ASSERT_NE(record, nullptr);
  void* value = nullptr;
  UINT length = 0;

  // The root path gives the fixed binary block; only its length and its first little-endian 32-bit
  // word are checked.
  ASSERT_TRUE(VerQueryValueA(record, "\\", &value, &length));
  ASSERT_EQ(length, 52u);
  EXPECT_EQ(base::readLe32(static_cast<const uint8_t*>(value)), 0xFEEF04BDu);

  // The translation entry is two 16-bit words, language then code page, which together spell the
  // 040904B0 block queried below.
  ASSERT_TRUE(VerQueryValueA(record, "\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(base::readLe16(static_cast<const uint8_t*>(value)), 0x0409);
  EXPECT_EQ(base::readLe16(static_cast<const uint8_t*>(value) + 2), 0x04B0);

  // Texts in the ANSI code page, their length counting the terminating null; keys in any case.
  ASSERT_TRUE(VerQueryValueA(record, "\\StringFileInfo\\040904B0\\ProductName", &value, &length));
  EXPECT_STREQ(static_cast<const char*>(value), "Corvale 2000");
  EXPECT_EQ(length, 13u);
  void* again = nullptr;
  // The same key in another case must succeed and hand back the very pointer returned before, not
  // a new buffer.
  ASSERT_TRUE(VerQueryValueA(record, "\\stringfileinfo\\040904b0\\PRODUCTNAME", &again, &length));
  EXPECT_EQ(again, value) << "one copy of each text, kept with the record";
  ASSERT_TRUE(VerQueryValueA(record, "\\StringFileInfo\\040904B0\\FileVersion", &value, &length));
  EXPECT_STREQ(static_cast<const char*>(value), "1.0.0.1");
}

TEST(VersionQuery, MissingPathsAndForeignBlocksFindNothing) {
  const void* record = versionRecord();
  ASSERT_NE(record, nullptr);
  // Each path fails for its own reason: an unknown key, a block for another code page, a path
  // below a text value, a text key without its block, and a prefix of a real key.
  for (const char* path : {"\\StringFileInfo\\040904B0\\NoSuchName", "\\StringFileInfo\\040904E4",
                           "\\StringFileInfo\\040904B0\\ProductName\\More", "\\ProductName",
                           "\\StringFileInfo\\040904B0\\ProductNam"}) {
    void* value = nullptr;
    UINT length = 0;
    EXPECT_FALSE(VerQueryValueA(record, path, &value, &length)) << path;
  }

  // Only the record itself is queried: a copy of it is not the module's.
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
  // The same bytes at another address must be refused, so the lookup goes by where the record
  // lives, not by what it holds.
  std::vector<uint8_t> copy(SizeofResource(nullptr, found));
  std::memcpy(copy.data(), record, copy.size());
  void* value = nullptr;
  UINT length = 0;
  EXPECT_FALSE(VerQueryValueA(copy.data(), "\\", &value, &length));
  // A null record and a null path each make the query fail.
  EXPECT_FALSE(VerQueryValueA(nullptr, "\\", &value, &length));
  EXPECT_FALSE(VerQueryValueA(record, nullptr, &value, &length));
}

}  // namespace
