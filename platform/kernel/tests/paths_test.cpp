#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

namespace fs = std::filesystem;

class PathAdapterTest : public lumaro::test::RootedTest {
 protected:
  // Mixed case on purpose: the tests ask for these names in other spellings and expect the ones
  // made here.
  void SetUp() override {
    fs::create_directories(root_.path() + "/c/Program Files/Lumaro/Data");
    std::ofstream(root_.path() + "/c/Program Files/Lumaro/ProdInfo.ini") << "x";
  }
};

TEST_F(PathAdapterTest, MapsWindowsPathsBelowTheRoot) {
  const std::string r = root_.path();
  struct Case {
    const char* windows;
    std::string host;
  } cases[] = {
      {"C:\\WINDOWS\\win.ini", r + "/c/WINDOWS/win.ini"},
      {"c:/program files/LUMARO/prodinfo.INI", r + "/c/Program Files/Lumaro/ProdInfo.ini"},
      {"C:\\PROGRAM FILES\\lumaro\\data\\New\\file.txt", r + "/c/Program Files/Lumaro/Data/New/file.txt"},
      {"C:\\WINDOWS\\..\\..\\..\\Program Files\\.\\Lumaro", r + "/c/Program Files/Lumaro"},
      {"prodinfo.ini", r + "/c/Program Files/Lumaro/ProdInfo.ini"},
      {"..\\lumaro\\Data", r + "/c/Program Files/Lumaro/Data"},
      {"\\WINDOWS", r + "/c/WINDOWS"},
      {"D:\\x", r + "/d/x"},
      {"\\\\server\\share\\x", ""},
  };
  // Needed by the cases without a drive: prodinfo.ini and ..\lumaro\Data start here, and \WINDOWS
  // takes its drive from here.
  ASSERT_TRUE(SetCurrentDirectory("c:\\program files\\lumaro"));
  for (const auto& c : cases) EXPECT_EQ(lumaro::HostPathOf(c.windows), c.host) << c.windows;
}

TEST_F(PathAdapterTest, CurrentDirectoryKeepsTheCaseOnDisk) {
  char buffer[MAX_PATH];
  ASSERT_TRUE(SetCurrentDirectory("C:\\program files\\LUMARO\\data"));
  // The length returned leaves out the terminating zero.
  EXPECT_EQ(GetCurrentDirectory(sizeof buffer, buffer), strlen("C:\\Program Files\\Lumaro\\Data"));
  EXPECT_STREQ(buffer, "C:\\Program Files\\Lumaro\\Data");
  // Drives count from 1 for A, so C is 3.
  EXPECT_EQ(_getdrive(), 3);
  EXPECT_FALSE(SetCurrentDirectory("C:\\nowhere"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(PathAdapterTest, HostPathsMapBackToWindowsPaths) {
  EXPECT_EQ(lumaro::WindowsPathOf(root_.path() + "/c/Program Files/Lumaro"), "C:\\Program Files\\Lumaro");
  EXPECT_EQ(lumaro::WindowsPathOf(root_.path() + "/c"), "C:\\");
  EXPECT_EQ(lumaro::WindowsPathOf("/etc/passwd"), "");
  // Below the root but not in a drive's directory, so there is no Windows path for it.
  EXPECT_EQ(lumaro::WindowsPathOf(root_.path() + "/kernel/clock"), "");
}

TEST_F(PathAdapterTest, DirectoryFunctionsAnswerLengthsAsWindowsDoes) {
  char buffer[MAX_PATH];
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS");
  EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 17u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM");
  // On success the length is without the terminator, 10; when the buffer is too small the answer
  // includes it, 11.
  EXPECT_EQ(GetWindowsDirectory(buffer, 5), 11u);  // too small: the size needed
  // The long name comes back as its own short name; no 8.3 form is made up.
  EXPECT_EQ(GetShortPathName("C:\\Program Files\\Lumaro\\ProdInfo.ini", buffer, sizeof buffer), 36u);
  EXPECT_STREQ(buffer, "C:\\Program Files\\Lumaro\\ProdInfo.ini");
}

TEST_F(PathAdapterTest, FileAttributes) {
  EXPECT_EQ(GetFileAttributes("C:\\program files\\lumaro\\prodinfo.ini"), FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(GetFileAttributes("C:\\WINDOWS"), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributes("C:\\WINDOWS\\missing.ini"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributes(""), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PathAdapterTest, SearchPathLooksInTheDefaultDirectoriesOrInTheListGiven) {
  fs::create_directories(root_.path() + "/c/WINDOWS/SYSTEM");
  std::ofstream(root_.path() + "/c/WINDOWS/SYSTEM/mapi32.dll") << "x";
  std::ofstream(root_.path() + "/c/WINDOWS/notes.txt") << "x";
  ASSERT_TRUE(SetCurrentDirectory("C:\\Program Files\\Lumaro"));
  struct Case {
    const char* what;
    const char* path;
    const char* file;
    const char* extension;
    // Empty when the search should fail, so that its length, 0, is also the expected return value.
    // A name found keeps the spelling asked for: MAPI32.DLL, although the disk has it in lower
    // case.
    const char* found;
  } cases[] = {
      {"the system directory, any case", nullptr, "MAPI32.DLL", nullptr, "C:\\WINDOWS\\SYSTEM\\MAPI32.DLL"},
      {"the current directory first", nullptr, "ProdInfo.ini", nullptr, "C:\\Program Files\\Lumaro\\ProdInfo.ini"},
      {"the extension added to a bare name", nullptr, "notes", ".txt", "C:\\WINDOWS\\notes.txt"},
      {"a directory is no file", nullptr, "SYSTEM", nullptr, ""},
      {"only the listed directories", "C:\\Program Files;C:\\WINDOWS", "mapi32.dll", nullptr, ""},
      {"a listed directory", "D:\\none;C:\\WINDOWS\\SYSTEM\\", "mapi32.dll", nullptr, "C:\\WINDOWS\\SYSTEM\\mapi32.dll"},
      {"nowhere", nullptr, "absent.dll", nullptr, ""},
  };
  for (const Case& c : cases) {
    char buffer[MAX_PATH] = "";
    LPSTR part = nullptr;
    DWORD n = SearchPath(c.path, c.file, c.extension, sizeof buffer, buffer, &part);
    EXPECT_EQ(n, std::strlen(c.found)) << c.what;
    // On failure neither the buffer nor the part pointer is looked at.
    if (n) {
      EXPECT_STREQ(buffer, c.found) << c.what;
      // The part pointer leads to the file name, just after the last backslash of the result.
      EXPECT_STREQ(part, std::strrchr(c.found, '\\') + 1) << c.what;
    }
  }
  char small[8] = "";
  // C:\WINDOWS\SYSTEM\mapi32.dll has 28 characters, and the terminator makes 29.
  EXPECT_EQ(SearchPath(nullptr, "mapi32.dll", nullptr, sizeof small, small, nullptr), 29u) << "the size needed";
}

}  // namespace
