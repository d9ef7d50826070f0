/*
 * Checks how files are opened, shared, read, positioned and given temporary names. Failures arrive
 * in two ways: CreateFile answers INVALID_HANDLE_VALUE and leaves the reason in the last error,
 * while OpenFile answers HFILE_ERROR and the tests read the reason from the OFSTRUCT. Several
 * files are made straight on the host, so their spelling and mode bits are set without help from
 * the calls under test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using FilesTest = lumaro::test::RootedTest;

// Sharing is checked both ways: a new open may ask only for access that the first handle shares,
// and must itself share the access the first handle already has. The writer holds GENERIC_WRITE
// and shares reading, so a second open must ask for reading alone and share writing.
TEST_F(FilesTest, ShareModesRefuseConflictingOpens) {
  const char* name = "C:\\WINDOWS\\data.bin";
  HANDLE writer = CreateFile(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  EXPECT_TRUE(WriteFile(writer, "hello world", 11, &n, nullptr));
  EXPECT_EQ(n, 11u);

  struct Case {
    DWORD access, share;
    bool opens;
  } cases[] = {
      {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
      {GENERIC_READ, FILE_SHARE_READ, false},  // would deny the writer's writing
      {GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
      {GENERIC_READ, 0, false},
  };
  for (const auto& c : cases) {
    HANDLE h = CreateFile(name, c.access, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.access << " " << c.share;
    if (h != INVALID_HANDLE_VALUE) {
      char buf[16] = {};
      EXPECT_EQ(GetFileSize(h, nullptr), 11u);
      // Of the 11 bytes in "hello world", 5 are left from offset 6. The zeroed buffer supplies the
      // terminator that the string comparison needs.
      EXPECT_EQ(SetFilePointer(h, 6, nullptr, FILE_BEGIN), 6u);
      EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, nullptr));
      EXPECT_STREQ(buf, "world");
      // Closed before the next case, so that the writer stays the only handle to conflict with.
      CloseHandle(h);
    } else {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    }
  }
  CloseHandle(writer);
  // With the writer gone, even an open that shares nothing succeeds.
  HANDLE h = CreateFile(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
}

TEST_F(FilesTest, MissingFilesAndOpenFile) {
  EXPECT_EQ(CreateFile("C:\\WINDOWS\\none.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // A missing folder on the way is told apart from a missing file in a folder that exists.
  EXPECT_EQ(CreateFile("C:\\nodir\\none.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  OFSTRUCT of;
  EXPECT_EQ(OpenFile("c:\\windows\\none.txt", &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, ERROR_FILE_NOT_FOUND);
  std::ofstream(root_.HostPath("C:\\WINDOWS\\Here.txt")) << "x";
  HFILE f = OpenFile("c:\\windows\\here.TXT", &of, OF_READ | OF_SHARE_DENY_WRITE);
  ASSERT_NE(f, HFILE_ERROR);
  // The stored path has its drive letter in upper case and otherwise keeps the caller's spelling,
  // not the "Here.txt" of the host.
  EXPECT_STREQ(of.szPathName, "C:\\windows\\here.TXT");
  // The handle f denies writing to others, so an open that includes writing is refused while f is
  // open.
  EXPECT_EQ(OpenFile("c:\\windows\\here.TXT", &of, OF_READWRITE), HFILE_ERROR);
  EXPECT_EQ(_lclose(f), 0);
}

// A read-only file refuses every open that would write or cut it, whoever
// runs: the host's root may write any file, and so opened it for writing.
TEST_F(FilesTest, AReadOnlyFileOpensOnlyForReadingEvenForTheHostsRoot) {
  const char* name = "C:\\WINDOWS\\locked.ini";
  std::string host = root_.HostPath(name);
  std::ofstream(host) << "keep";
  ASSERT_EQ(chmod(host.c_str(), 0444), 0);
  ASSERT_EQ(GetFileAttributes(name) & FILE_ATTRIBUTE_READONLY, DWORD{FILE_ATTRIBUTE_READONLY});
  struct Case {
    const char* what;
    DWORD access, disposition;
    bool opens;
  } cases[] = {
      {"reading", GENERIC_READ, OPEN_EXISTING, true},
      {"reading, or made when missing", GENERIC_READ, OPEN_ALWAYS, true},
      {"writing", GENERIC_WRITE, OPEN_EXISTING, false},
      {"reading and writing", GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, false},
      {"made afresh", GENERIC_WRITE, CREATE_ALWAYS, false},
      {"made afresh for reading still cuts it", GENERIC_READ, CREATE_ALWAYS, false},
      {"cut to nothing", GENERIC_WRITE, TRUNCATE_EXISTING, false},
  };
  for (const Case& c : cases) {
    // Everything is shared and each opened handle is closed again, so a refusal can come only from
    // the read-only file and must not be a sharing violation.
    HANDLE h = CreateFile(name, c.access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, c.disposition, 0, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.what;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    else EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << c.what;
  }
  OFSTRUCT of;
  EXPECT_EQ(OpenFile(name, &of, OF_WRITE), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, ERROR_ACCESS_DENIED);
  // The refusal has to come before the file is cut: a create or truncate that failed afterwards
  // would have lost "keep".
  std::ifstream in(host);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "keep");
}

TEST_F(FilesTest, SeekAndReadOnAnOpenFileHandle) {
  std::ofstream(root_.HostPath("C:\\WINDOWS\\spool.bin")) << "0123456789";
  OFSTRUCT of;
  HFILE f = OpenFile("C:\\WINDOWS\\spool.bin", &of, OF_READ);
  ASSERT_NE(f, HFILE_ERROR);
  char buffer[8] = {};
  // The origins are 0 for the start, 1 for the current position and 2 for the end. After the seek
  // to 6, reading 4 bytes ends at 10, so -3 from there gives 7; reading 2 more ends at 9.
  EXPECT_EQ(_llseek(f, 6, 0), 6);
  EXPECT_EQ(_lread(f, buffer, 8), 4u);  // short at the end of the file
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_EQ(_llseek(f, -3, 1), 7);
  EXPECT_EQ(_lread(f, buffer, 2), 2u);
  EXPECT_EQ(std::string(buffer, 2), "78");
  EXPECT_EQ(_llseek(f, -1, 2), 9);
  EXPECT_EQ(_llseek(f, 0, 2), 10);
  // At the end of the file a read answers 0, which is no failure; a closed handle answers
  // HFILE_ERROR instead.
  EXPECT_EQ(_lread(f, buffer, 1), 0u);
  // A position before the start, an unknown origin and a closed handle fail.
  EXPECT_EQ(_llseek(f, -20, 0), HFILE_ERROR);
  EXPECT_EQ(_llseek(f, 0, 3), HFILE_ERROR);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(_llseek(f, 0, 0), HFILE_ERROR);
  EXPECT_EQ(_lread(f, buffer, 1), static_cast<UINT>(HFILE_ERROR));
}

}  // namespace

TEST_F(FilesTest, TemporaryFileNamesAreNewFilesInTheRootsTempFolder) {
  char folder[144];
  const DWORD length = GetTempPathA(sizeof folder, folder);
  ASSERT_EQ(std::string(folder, length), "C:\\WINDOWS\\TEMP\\");
  // The first call answers 16, the length without the terminator. With too small a buffer the
  // answer counts the terminator as well, so it is 17.
  EXPECT_EQ(GetTempPathA(4, folder), length + 1);  // the size needed
  char first[MAX_PATH], second[MAX_PATH];
  // With the number 0 the call picks a number itself and creates the file, which keeps the next
  // name different. The folder may end in a backslash or not.
  const UINT a = GetTempFileNameA("C:\\WINDOWS\\TEMP\\", "qxlong", 0, first);
  const UINT b = GetTempFileNameA("C:\\WINDOWS\\TEMP", "qx", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(std::string(first), std::string(second));
  EXPECT_EQ(std::string(first).substr(0, 19), "C:\\WINDOWS\\TEMP\\qxl");  // three prefix characters
  OFSTRUCT info;
  EXPECT_NE(OpenFile(first, &info, OF_READ), HFILE_ERROR);  // created, empty
  char formed[MAX_PATH];
  // A number other than 0 is used as given, in hexadecimal, and the name is only formed. This
  // works although the test never makes C:\X, whereas the number 0 below needs a folder to create
  // the file in.
  EXPECT_EQ(GetTempFileNameA("C:\\X", "ab", 0x12AB, formed), 0x12ABu);
  EXPECT_STREQ(formed, "C:\\X\\ab12AB.TMP");
  EXPECT_EQ(GetTempFileNameA("C:\\NO\\SUCH", "qx", 0, formed), 0u);
}
