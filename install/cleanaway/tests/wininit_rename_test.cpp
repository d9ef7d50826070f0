// wininit.ini's [rename] entry: the byte transform against golden outputs,
// and the file steps when reading or writing fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "install/cleanaway/tests/install_tree.h"
#include "install/cleanaway/uninst_state.h"
#include "install/cleanaway/wininit_rename.h"
#include "platform/kernel/os_version.h"
#include "platform/testing/test_root.h"

namespace cleanaway {
namespace {

// In the [rename] section of Windows 9x, NUL= before a path has that file deleted at the next
// start.
constexpr const char* kPath = "C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz";

TEST(WininitRename, TheEntryGoesAtTheTopOfTheFirstRenameSection) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
    bool found;
  };
  // After the heading come \r\n, the NUL= line and \r\n, in place of the line break that was
  // there: two bytes for CRLF, one for LF, none at the end of the text. The rest is copied as it
  // stands, so an LF file ends up with both kinds of line ends.
  const Case cases[] = {
      {"no [rename]: unchanged", "[boot]\r\nshell=x\r\n", "[boot]\r\nshell=x\r\n", false},
      {"an empty file", "", "", false},
      {"CRLF", "[rename]\r\nNUL=C:\\old\r\n", "[rename]\r\nNUL=C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz\r\nNUL=C:\\old\r\n",
       true},
      // Dropping two bytes would eat the "N" of the next line.
      {"LF only", "[rename]\nNUL=C:\\old\n", "[rename]\r\nNUL=C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz\r\nNUL=C:\\old\n", true},
      {"[rename] at the very end", "[x]\r\n[rename]", "[x]\r\n[rename]\r\nNUL=C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz\r\n",
       true},
      {"a [ with fewer than 7 bytes after it", "a=1\r\n[x", "a=1\r\n[x", false},
      // The heading starts within the 8 bytes after "[a]": each "[" is looked at.
      {"a heading just before [rename]", "[a]\r\n[rename]\r\n",
       "[a]\r\n[rename]\r\nNUL=C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz\r\n", true},
      {"[RENAME]: case counts", "[RENAME]\r\n", "[RENAME]\r\n", false},
      {"only the first section", "[rename]\r\n[rename]\r\n",
       "[rename]\r\nNUL=C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz\r\n[rename]\r\n", true},
  };
  for (const Case& c : cases) {
    const RenameEntryResult r = AddRenameEntry(c.in, kPath);
    EXPECT_EQ(r.text, c.out) << c.what;
    EXPECT_EQ(r.found, c.found) << c.what;
  }
}

class WininitFiles : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { ASSERT_TRUE(lumaro::SetReportedVersion(4, 10, 1998, VER_PLATFORM_WIN32_WINDOWS)); }
  // The faults live outside the fixture, so they are set back here; otherwise the next test would
  // inherit them.
  void TearDown() override { WininitFaultsForTest() = WininitFaults{}; }
  std::string Log() { return test::ReadRootFile(root_, "C:\\WINDOWS\\SYSTEM\\qxuninstal05.txt"); }
  std::string Wininit() { return test::ReadRootFile(root_, "C:\\WINDOWS\\wininit.ini"); }
  bool TempLeft() { return test::RootPathExists(root_, "C:\\WINDOWS\\wininitTemp.ini"); }
};

TEST_F(WininitFiles, AFileWithoutRenameStaysUnchanged) {
  test::WriteRootFile(root_, "C:\\WINDOWS\\wininit.ini", "[boot]\r\n");
  MarkInWininit(kPath);
  EXPECT_EQ(Wininit(), "[boot]\r\n");
  // Without the section the temporary copy still takes the original's place. It holds the same
  // bytes, so nothing is lost, but no entry is made either.
  EXPECT_NE(Log().find("Did not find rename section\r\nCopied temp wininit new wininit\r\n"), std::string::npos);
  EXPECT_FALSE(TempLeft());
}

TEST_F(WininitFiles, AMissingFileIsMadeAndStaysEmpty) {
  MarkInWininit(kPath);
  EXPECT_EQ(Wininit(), "");
  EXPECT_NE(Log().find("Did not find rename section"), std::string::npos);
}

TEST_F(WininitFiles, AnUnreadableFileIsNeitherReplacedNorLeftWithATemporaryCopy) {
  // A directory of that name cannot be opened as a file.
  std::filesystem::create_directories(root_.HostPath("C:\\WINDOWS\\wininit.ini"));
  // A temporary file left from before must go as well, even though the run gets no further than
  // the failed open.
  test::WriteRootFile(root_, "C:\\WINDOWS\\wininitTemp.ini", "stale");
  MarkInWininit(kPath);
  EXPECT_TRUE(std::filesystem::is_directory(root_.HostPath("C:\\WINDOWS\\wininit.ini")));
  EXPECT_NE(Log().find("Unable to open wininit.ini - (0x"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Copied"), std::string::npos);
  EXPECT_FALSE(TempLeft());
}

TEST_F(WininitFiles, AReadOrWriteFailingHalfwayKeepsTheOriginal) {
  struct Case {
    const char* what;
    WininitFaults faults;
    const char* logged;
  };
  // 8 + 2000 + 24 = 2032 bytes: the read that fails after 1024 stops among the x's, well before
  // the heading. A temporary copy cut there and put in place would lose the rest of the file.
  const std::string original = "[boot]\r\n" + std::string(2000, 'x') + "\r\n[rename]\r\nNUL=C:\\old\r\n";
  for (const Case& c : {Case{"a read failing halfway", {1024, false}, "Error reading from wininit.ini - (0x"},
                        Case{"a write failing", {-1, true}, "Write Error - (0x"}}) {
    // Written anew for each case, so the second does not rest on the first. The two logged texts
    // differ, so a line left by one case cannot satisfy the other.
    test::WriteRootFile(root_, "C:\\WINDOWS\\wininit.ini", original);
    WininitFaultsForTest() = c.faults;
    MarkInWininit(kPath);
    EXPECT_EQ(Wininit(), original) << c.what;
    EXPECT_NE(Log().find(c.logged), std::string::npos) << c.what << Log();
    EXPECT_FALSE(TempLeft()) << c.what;
  }
  EXPECT_EQ(Log().find("Copied"), std::string::npos);
}

}  // namespace
}  // namespace cleanaway
