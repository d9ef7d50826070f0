#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using FileCopyTest = lumaro::test::RootedTest;

// The stream is a temporary, so the text is flushed and the file closed when the statement ends,
// before the next call opens it.
void Write(const std::string& host, const std::string& text) { std::ofstream(host, std::ios::binary) << text; }
std::string Read(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(FileCopyTest, CopyKeepsTheSourceAndRefusesAnExistingTargetWhenAsked) {
  Write(root_.HostPath("C:\\a.txt"), "first");
  Write(root_.HostPath("C:\\b.txt"), "second");
  EXPECT_FALSE(CopyFile("C:\\a.txt", "C:\\b.txt", TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(Read(root_.HostPath("C:\\b.txt")), "second");
  EXPECT_TRUE(CopyFile("C:\\a.txt", "C:\\b.txt", FALSE));
  EXPECT_EQ(Read(root_.HostPath("C:\\b.txt")), "first");
  // The source is spelled in capitals and must still find a.txt. The target is new, so TRUE has
  // nothing to refuse.
  EXPECT_TRUE(CopyFile("C:\\A.TXT", "C:\\c.txt", TRUE));
  EXPECT_EQ(Read(root_.HostPath("C:\\a.txt")), "first");
  EXPECT_EQ(Read(root_.HostPath("C:\\c.txt")), "first");
  EXPECT_FALSE(CopyFile("C:\\none.txt", "C:\\d.txt", FALSE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // A copy without a source must not leave an empty target behind.
  EXPECT_FALSE(std::filesystem::exists(root_.HostPath("C:\\d.txt")));
}

TEST_F(FileCopyTest, MoveReplacesOnlyWhenAsked) {
  struct Case {
    const char* what;
    DWORD flags;
    bool target_exists;
    bool moves;
  } cases[] = {
      {"a move to a free name", 0, false, true},
      {"a move over a file without the flag", 0, true, false},
      {"a move over a file with the flag", MOVEFILE_REPLACE_EXISTING, true, true},
      {"copying allowed, same file system", MOVEFILE_COPY_ALLOWED, false, true},
  };
  for (const auto& c : cases) {
    std::string from = root_.HostPath("C:\\from.q"), to = root_.HostPath("C:\\to.q");
    // An earlier case may have left a file at the target, which would spoil the cases that need a
    // free name. Removing a missing file is no error here.
    std::filesystem::remove(to);
    Write(from, "new");
    if (c.target_exists) Write(to, "old");
    EXPECT_EQ(MoveFileEx("C:\\from.q", "C:\\to.q", c.flags) != FALSE, c.moves) << c.what;
    EXPECT_EQ(Read(to), c.moves ? "new" : "old") << c.what;
    EXPECT_EQ(std::filesystem::exists(from), !c.moves) << c.what;
  }
  Write(root_.HostPath("C:\\x.q"), "x");
  EXPECT_TRUE(MoveFile("C:\\x.q", "C:\\y.q"));
  EXPECT_EQ(Read(root_.HostPath("C:\\y.q")), "x");
  // The move above took x.q away, so a second one finds no source.
  EXPECT_FALSE(MoveFile("C:\\x.q", "C:\\z.q"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileCopyTest, AWritePastTheEndFillsTheGapWithZeros) {
  HANDLE h = CreateFile("C:\\gap.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(SetFilePointer(h, 1024, nullptr, FILE_BEGIN), 1024u);
  DWORD n = 0;
  EXPECT_TRUE(WriteFile(h, "reservation", 11, &n, nullptr));
  CloseHandle(h);
  std::string bytes = Read(root_.HostPath("C:\\gap.tmp"));
  ASSERT_EQ(bytes.size(), 1035u);
  EXPECT_EQ(bytes.substr(0, 1024), std::string(1024, '\0'));
  EXPECT_EQ(bytes.substr(1024), "reservation");
}

}  // namespace
