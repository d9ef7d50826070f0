#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

namespace fs = std::filesystem;

class PathAdapterTest : public lumaro::test::RootedTest {
 protected:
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
  ASSERT_TRUE(SetCurrentDirectory("c:\\program files\\lumaro"));
  for (const auto& c : cases) EXPECT_EQ(lumaro::HostPathOf(c.windows), c.host) << c.windows;
}

TEST_F(PathAdapterTest, CurrentDirectoryKeepsTheCaseOnDisk) {
  char buffer[MAX_PATH];
  ASSERT_TRUE(SetCurrentDirectory("C:\\program files\\LUMARO\\data"));
  EXPECT_EQ(GetCurrentDirectory(sizeof buffer, buffer), strlen("C:\\Program Files\\Lumaro\\Data"));
  EXPECT_STREQ(buffer, "C:\\Program Files\\Lumaro\\Data");
  EXPECT_EQ(_getdrive(), 3);
  EXPECT_FALSE(SetCurrentDirectory("C:\\nowhere"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(PathAdapterTest, HostPathsMapBackToWindowsPaths) {
  EXPECT_EQ(lumaro::WindowsPathOf(root_.path() + "/c/Program Files/Lumaro"), "C:\\Program Files\\Lumaro");
  EXPECT_EQ(lumaro::WindowsPathOf(root_.path() + "/c"), "C:\\");
  EXPECT_EQ(lumaro::WindowsPathOf("/etc/passwd"), "");
  EXPECT_EQ(lumaro::WindowsPathOf(root_.path() + "/kernel/clock"), "");
}

TEST_F(PathAdapterTest, DirectoryFunctionsAnswerLengthsAsWindowsDoes) {
  char buffer[MAX_PATH];
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS");
  EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 17u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS\\SYSTEM");
  EXPECT_EQ(GetWindowsDirectory(buffer, 5), 11u);  // too small: the size needed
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

}  // namespace
