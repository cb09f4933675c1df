// Read-only files through the drive map.
#include <gtest/gtest.h>

#include <string>

#include "playback_test.h"
#include "win32_api.h"

namespace {

// OPEN_EXISTING means nothing is ever created, so every failure must come from the drive map or
// the host.
HANDLE open(const char* path, DWORD access = GENERIC_READ) {
  return CreateFileA(path, access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

// E: is the folder main() fills with DATA/Movie.SMK holding the ten bytes "0123456789", which is
// why the size is 10.
TEST(File, OpensByDosPathIgnoringCaseAndReadsSeeksAndSizes) {
  HANDLE file = open("e:\\data\\MOVIE.smk");
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  // high starts at 99 so the check proves the call writes 0 into it.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(file, &high), 10u);
  EXPECT_EQ(high, 0u);

  char buffer[8] = {};
  DWORD read = 0;
  ASSERT_TRUE(ReadFile(file, buffer, 4, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "0123");
  // After reading four bytes the pointer is at 4, so moving 2 from the current position gives 6,
  // and the next read of 8 returns only the 4 bytes left.
  EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_CURRENT), 6u);
  ASSERT_TRUE(ReadFile(file, buffer, 8, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "6789");  // a short read at the end
  ASSERT_TRUE(ReadFile(file, buffer, 8, &read, nullptr));
  EXPECT_EQ(read, 0u);  // at the end: success, nothing read
  // Moving -3 from the end of 10 bytes gives 7.
  EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_END), 7u);
  EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_BEGIN), 1u);
  ASSERT_TRUE(ReadFile(file, buffer, 1, &read, nullptr));
  EXPECT_EQ(buffer[0], '1');

  // A seek that would land before the start fails. The pointer stays at 2, where reading one byte
  // from 1 left it.
  EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 2u);  // unchanged by the failure

  EXPECT_TRUE(CloseHandle(file));
  // The handle is gone after the first close, so a second close fails.
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// Each case pairs a path and an access with the error it must set. A missing file, a missing
// folder and an unmapped drive give different codes, and asking for write access on top of read is
// refused.
TEST(File, OpenFailuresNameTheirCause) {
  struct Case {
    const char* path;
    DWORD access;
    DWORD error;
  } cases[] = {
      {"E:\\DATA\\NONE.SMK", GENERIC_READ, ERROR_FILE_NOT_FOUND},
      {"E:\\NOWHERE\\MOVIE.SMK", GENERIC_READ, ERROR_PATH_NOT_FOUND},
      {"Q:\\DATA\\MOVIE.SMK", GENERIC_READ, ERROR_PATH_NOT_FOUND},               // no such drive
      {"E:\\DATA", GENERIC_READ, ERROR_ACCESS_DENIED},                           // a folder
      {"E:\\DATA\\MOVIE.SMK", GENERIC_READ | 0x40000000L, ERROR_ACCESS_DENIED},  // writing
  };
  for (const Case& c : cases) {
    // Clearing the error first keeps a code left by an earlier call from passing the check.
    SetLastError(0);
    EXPECT_EQ(open(c.path, c.access), INVALID_HANDLE_VALUE) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
}

// The four values are a null handle, INVALID_HANDLE_VALUE, a live handle of another kind (a timer)
// and a number never handed out. read starts at 7 to show a failed read still sets it to 0.
TEST(File, HandlesThatAreNotOpenFilesAreRefused) {
  HANDLE timer = CreateWaitableTimerA(nullptr, FALSE, nullptr);
  ASSERT_NE(timer, nullptr);
  char byte;
  DWORD read = 7;
  for (HANDLE bad : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, timer,
                     reinterpret_cast<HANDLE>(4000)}) {
    SetLastError(0);
    EXPECT_FALSE(ReadFile(bad, &byte, 1, &read, nullptr));
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
  }
  EXPECT_TRUE(CloseHandle(timer));
}

// C: maps to the host root, so this opens the host's memory file for this process.
TEST(File, AReadThatFailsIsAnErrorValue) {
  // Reading this process's memory at address 0 fails in the kernel, like a bad sector.
  HANDLE file = open("C:\\PROC\\SELF\\MEM");
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  char buffer[16];
  DWORD read = 5;
  EXPECT_FALSE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_READ_FAULT));
  CloseHandle(file);
}

// I: is an ISO image main() builds from the same folder. Moving -4 from the end of 10 bytes gives
// 6, and the read returns the last four bytes.
TEST(File, AFileInADiscImageReadsLikeAnyOther) {
  HANDLE file = open("i:\\data\\MOVIE.smk");
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  EXPECT_EQ(GetFileSize(file, nullptr), 10u);
  char buffer[8] = {};
  DWORD read = 0;
  EXPECT_EQ(SetFilePointer(file, -4, nullptr, FILE_END), 6u);
  ASSERT_TRUE(ReadFile(file, buffer, 8, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "6789");
  EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_BEGIN), 1u);
  ASSERT_TRUE(ReadFile(file, buffer, 3, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "123");
  EXPECT_TRUE(CloseHandle(file));

  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA("I:\\DATA\\MOVIE.SMK", &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // Entries found inside an image report read-only for files and directory for folders.
  EXPECT_EQ(found.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(found.nFileSizeLow, 10u);
  EXPECT_STREQ(found.cFileName, "Movie.SMK");  // as the image holds it
  FindClose(find);
  find = FindFirstFileA("I:\\Data", &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(found.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  FindClose(find);
}

// J: maps to the plain movie file, which is not an image. FindFirstFile must succeed only for the
// one path that is a folder. The stderr check expects exactly one complaint about J:, even though
// J: is both opened and searched here.
TEST(File, DiscImagesFailLikeDrives) {
  struct Case {
    const char* path;
    DWORD error;
  } cases[] = {
      {"I:\\DATA\\NONE.SMK", ERROR_FILE_NOT_FOUND},
      {"I:\\NOWHERE\\MOVIE.SMK", ERROR_PATH_NOT_FOUND},
      {"I:\\DATA\\MOVIE.SMK\\X", ERROR_PATH_NOT_FOUND},
      {"I:\\DATA", ERROR_ACCESS_DENIED},         // a folder
      {"J:\\DATA\\MOVIE.SMK", ERROR_NOT_READY},  // no disc image: a disc that cannot be read
  };
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(open(c.path), INVALID_HANDLE_VALUE) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
    WIN32_FIND_DATAA found;
    const bool exists = std::string(c.path) == "I:\\DATA";
    HANDLE find = FindFirstFileA(c.path, &found);
    EXPECT_EQ(find != INVALID_HANDLE_VALUE, exists) << c.path;
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "channels: cannot read the disc image " + g_testRoot +
                      "/disc/DATA/Movie.SMK: it holds no ISO 9660 or UDF file system\n");

  // An image cut short in the movie: its start reads, the rest fails like a bad sector.
  HANDLE file = open("K:\\DATA\\MOVIE.SMK");
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  char buffer[10];
  DWORD read = 7;
  EXPECT_FALSE(ReadFile(file, buffer, 10, &read, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_READ_FAULT));
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 0u);
  ASSERT_TRUE(ReadFile(file, buffer, 5, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "01234");
  CloseHandle(file);
}

}  // namespace
