// GetDriveType from the root's drive folders and its disc table, and the
// debug text of OutputDebugStringW.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/kernel/debug_output.h"
#include "platform/kernel/drive_types.h"
#include "platform/testing/test_root.h"

namespace {

class DriveTypesTest : public lumaro::test::RootedTest {};

// The cases before marking cover the accepted spellings, with and without a backslash and in
// either case. The test then turns R into a disc and back: the disc mark wins while it is set, and
// leaves C alone.
TEST_F(DriveTypesTest, DriveFoldersAreFixedUnlessMarkedAsDiscs) {
  struct Case {
    const char* what;
    const char* root;
    UINT expected;
  } before[] = {{"the system drive", "C:", DRIVE_FIXED},
                {"with a backslash", "c:\\", DRIVE_FIXED},
                {"a letter without a folder", "R:", DRIVE_NO_ROOT_DIR},
                {"not a root", "C:\\WINDOWS", DRIVE_NO_ROOT_DIR},
                {"no letter", "1:", DRIVE_NO_ROOT_DIR},
                {"null", nullptr, DRIVE_NO_ROOT_DIR}};
  for (const Case& c : before) EXPECT_EQ(GetDriveType(c.root), c.expected) << c.what;
  ASSERT_TRUE(lumaro::SetRootDriveIsDisc('r', true));
  EXPECT_EQ(GetDriveType("R:"), DRIVE_CDROM);
  EXPECT_EQ(GetDriveType("C:"), DRIVE_FIXED);
  ASSERT_TRUE(lumaro::SetRootDriveIsDisc('R', false));
  // R had no folder at first and is now a fixed drive, so marking it as a disc also made its
  // folder.
  EXPECT_EQ(GetDriveType("r:\\"), DRIVE_FIXED) << "its folder stays";
  EXPECT_FALSE(lumaro::SetRootDriveIsDisc('#', true));
}

TEST_F(DriveTypesTest, WideDebugTextIsWrittenAsUtf8) {
  // The last character takes two UTF-16 units, which must be joined into one sequence of four
  // bytes.
  OutputDebugStringW(u"caf\u00e9 \u20ac \U0001F600\n");
  std::ifstream in(lumaro::DebugLogPath(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\n");
  // A null text has to be accepted; returning from the call is the whole check.
  OutputDebugStringW(nullptr);
}

}  // namespace
