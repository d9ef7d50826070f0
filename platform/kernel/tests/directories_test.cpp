/*
 * Checks the directory and file calls against a root whose drives are host folders: pattern
 * matching, searches, links, removal, moves and the error each failure leaves. Files are often
 * made directly on the host through HostPath and then looked at through the Windows calls, or the
 * other way round, so both views must agree. The last test, on the reported system version and
 * work area, uses no root of its own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

namespace fs = std::filesystem;
using DirectoriesTest = lumaro::test::RootedTest;

// Matching works on two strings alone, so this test needs no root.
TEST(FilePatternTest, MatchesAsWindowsDoes) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
    const char* what;
  } cases[] = {
      {"*.*", "README", true, "*.* takes names without an extension"},
      {"*.*", ".", true, "and the dot entries"},
      {"CL?PG???.*", "CL1PG001.pcx", true, "a page file"},
      {"CL?PG???.*", "cl1pg001.JPG", true, "letters regardless of case"},
      {"CL?PG???.*", "CL1PG001", true, "a trailing .* takes a name without an extension"},
      {"CL?PG???.*", "CL1PG01.pcx", true, "a ? run before the dot may match fewer characters"},
      {"CL?PG???.*", "CL12PG001.pcx", false, "a ? inside a name matches exactly one character"},
      {"CL?PG???.*", "CL1PG0012.pcx", false, "nor more than its run"},
      {"CL2PG???.*", "CL1PG001.pcx", false, "another class"},
      {"*.txt", "a.txt.bak", false, "the pattern must reach the end"},
      {"a*b*c", "aXbYbZc", true, "stars back off"},
      {"name.", "name", true, "a trailing dot matches no extension"},
      {"", "x", false, "an empty pattern matches nothing"},
  };
  for (const auto& c : cases) EXPECT_EQ(lumaro::MatchesFilePattern(c.pattern, c.name), c.matches) << c.what;
}

// Gives the names in the order found, or an empty list when the search cannot start. It also
// checks that the search ends for lack of files and not through another error.
std::vector<std::string> Listing(const char* pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATA data;
  HANDLE h = FindFirstFile(pattern, &data);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(data.cFileName);
  } while (FindNextFile(h, &data));
  // The error has to be read before FindClose, which could change it.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(h));
  return names;
}

TEST_F(DirectoriesTest, SearchesListMatchingEntriesInNameOrder) {
  ASSERT_TRUE(CreateDirectory("C:\\Pages", nullptr));
  // The files are made out of order and in mixed case, so the sorted lists below cannot come from
  // the order of creation.
  for (const char* name : {"CL2PG001.pcx", "cl1pg002.JPG", "CL1PG001.pcx", "notes.txt"})
    std::ofstream(root_.HostPath(std::string("C:\\Pages\\") + name)) << "x";
  ASSERT_TRUE(CreateDirectory("C:\\pages\\Sub", nullptr));  // the parent found regardless of case
  // Sorting by plain character codes would put "cl1pg002.JPG" last, since small letters follow
  // capitals.
  EXPECT_EQ(Listing("C:\\Pages\\CL?PG???.*"), (std::vector<std::string>{"CL1PG001.pcx", "cl1pg002.JPG", "CL2PG001.pcx"}));
  EXPECT_EQ(Listing("C:\\PAGES\\*.*"),
            (std::vector<std::string>{".", "..", "CL1PG001.pcx", "cl1pg002.JPG", "CL2PG001.pcx", "notes.txt", "Sub"}));
  EXPECT_EQ(Listing("C:\\*.*").front(), "Pages") << "a drive's root has no dot entries";

  WIN32_FIND_DATA data;
  // A folder without a match and a missing folder are told apart by the error alone; the handle is
  // the same.
  EXPECT_EQ(FindFirstFile("C:\\Pages\\*.gif", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFile("C:\\Missing\\*.*", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // A path without wildcards finds the entry itself, not what is inside the folder.
  HANDLE h = FindFirstFile("C:\\Pages\\Sub", &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
  EXPECT_FALSE(FindNextFile(h, &data)) << "a closed search";
}

TEST_F(DirectoriesTest, LinksAreReportedAndRemovedAsThemselves) {
  ASSERT_TRUE(CreateDirectory("C:\\Outside", nullptr));
  std::ofstream(root_.HostPath("C:\\Outside\\keep.txt")) << "x";
  ASSERT_TRUE(CreateDirectory("C:\\Pages", nullptr));
  // The links are made on the host and lead to a folder outside the one being emptied, so anything
  // removed through them would be missed there.
  fs::create_directory_symlink(root_.HostPath("C:\\Outside"), root_.HostPath("C:\\Pages\\dirlink"));
  fs::create_symlink(root_.HostPath("C:\\Outside\\keep.txt"), root_.HostPath("C:\\Pages\\filelink"));

  WIN32_FIND_DATA data;
  HANDLE h = FindFirstFile("C:\\Pages\\dirlink", &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The attributes describe the link: the reparse mark is set for both kinds, the directory mark
  // just for a link to a folder.
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
  FindClose(h);
  h = FindFirstFile("C:\\Pages\\filelink", &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_REPARSE_POINT);
  FindClose(h);

  EXPECT_TRUE(RemoveDirectory("C:\\Pages\\dirlink"));
  EXPECT_TRUE(DeleteFile("C:\\Pages\\filelink"));
  // The target's file is still there, so removing the directory link did not reach through it.
  EXPECT_TRUE(fs::exists(root_.HostPath("C:\\Outside\\keep.txt")));
  // A folder with entries cannot be removed, so this also shows that both links are gone.
  EXPECT_TRUE(RemoveDirectory("C:\\Pages"));
}

TEST_F(DirectoriesTest, FailuresNameTheirReason) {
  ASSERT_TRUE(CreateDirectory("C:\\Dir", nullptr));
  EXPECT_FALSE(CreateDirectory("C:\\Dir", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectory("C:\\None\\Dir", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  std::ofstream(root_.HostPath("C:\\Dir\\f.txt")) << "x";
  // The file made on the host just above keeps the folder from being empty.
  EXPECT_FALSE(RemoveDirectory("C:\\Dir"));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  // Each removal call refuses the other's kind: DeleteFile a folder here, RemoveDirectory a file
  // below.
  EXPECT_FALSE(DeleteFile("C:\\Dir"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(RemoveDirectory("C:\\Dir\\f.txt"));
  // Deleting under another case works, and the next call finds nothing under the first spelling,
  // so both named one file.
  EXPECT_TRUE(DeleteFile("C:\\DIR\\F.TXT"));
  EXPECT_FALSE(DeleteFile("C:\\Dir\\f.txt"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(RemoveDirectory("C:\\Dir"));
}

TEST_F(DirectoriesTest, AMoveNeverReplacesAFileOfTheNewName) {
  std::ofstream(root_.HostPath("C:\\a.txt")) << "a";
  std::ofstream(root_.HostPath("C:\\b.old")) << "b";
  EXPECT_FALSE(MoveFile("C:\\a.txt", "C:\\b.old"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // A refused move leaves the source where it was.
  EXPECT_TRUE(fs::exists(root_.HostPath("C:\\a.txt")));
  EXPECT_FALSE(MoveFile("C:\\none.txt", "C:\\c.old"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(MoveFileA("C:\\a.txt", "C:\\a.old"));
  EXPECT_FALSE(fs::exists(root_.HostPath("C:\\a.txt")));
  std::ifstream moved(root_.HostPath("C:\\a.old"));
  // The content shows that the file itself moved, and not just that a file of the new name exists.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), "a");
}

TEST(SystemVersionTest, ReportsNtFour) {
  DWORD v = GetVersion();
  // The low byte of the low word is the major version and the byte above it the minor one. A clear
  // top bit marks the NT family.
  EXPECT_EQ(LOBYTE(LOWORD(v)), 4);
  EXPECT_EQ(HIBYTE(LOWORD(v)), 0);
  EXPECT_EQ(v & 0x80000000u, 0u);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, GetSystemMetrics(SM_CXSCREEN));
  // The work area is as wide as the screen but ends above its lower edge.
  EXPECT_LT(work.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_FALSE(SystemParametersInfo(0x1234, 0, &work, 0));
}

}  // namespace
