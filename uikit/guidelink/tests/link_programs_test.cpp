// The program paths of links: quoted, and their directories.
#include <gtest/gtest.h>

#include "uikit/guidelink/link_programs.h"

namespace guidelink {
namespace {

TEST(LinkPrograms, QuotesAndDirectories) {
  EXPECT_EQ(QuotedProgram("C:\\Program Files\\Tool\\run.exe"), "\"C:\\Program Files\\Tool\\run.exe\"");
  EXPECT_EQ(QuotedProgram("\"C:\\A B\\run.exe\""), "\"C:\\A B\\run.exe\"");
  struct Case {
    const char* path;
    const char* directory;
    const char* without_drive;
  } cases[] = {
      {"C:\\Program Files\\Tool\\run.exe", "C:\\Program Files\\Tool", "\\Program Files\\Tool"},
      {"C:\\run.exe", "C:\\", "\\"},
      {"\"C:\\A B\\run.exe\"", "C:\\A B", "\\A B"},
      {"run.exe", "", ""},
      {"http://example.com/help", "", ""},
      {"D:\\Help\\QXLENUTS.hlp", "D:\\Help", "\\Help"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectoryPart(c.path), c.directory) << c.path;
    EXPECT_EQ(DirectoryWithoutDrive(c.path), c.without_drive) << c.path;
  }
}

}  // namespace
}  // namespace guidelink
