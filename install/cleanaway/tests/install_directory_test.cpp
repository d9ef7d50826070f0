// The install directory: taken from the engine's command line, and checked
// before any file step builds a path from it.
#include <gtest/gtest.h>

#include "install/cleanaway/install_directory.h"
#include "install/cleanaway/tests/install_tree.h"
#include "platform/testing/test_root.h"

namespace cleanaway {
namespace {

// Checks how the install directory is cut out of text and which directories are then accepted. The
// first test works on strings alone; the second needs a test root, because acceptance also depends
// on what exists on disk. A parsed result is not yet a usable one: "C:" comes out of the parser
// here and is refused there.
TEST(InstallDirectory, TheDirectoryOfTheFileAfterDashC) {
  struct Case {
    const char* what;
    const char* line;
    const char* dir;
  };
  const Case cases[] = {
      {"quoted, with blanks", "engine.exe -c\"C:\\Program Files\\QX\\uninst.dll\"", "C:\\Program Files\\QX"},
      {"unquoted", "engine.exe -cC:\\QX\\uninst.dll", "C:\\QX"},
      {"more options after it", "engine.exe -c\"C:\\Program Files\\QX\\uninst.dll\" -y", "C:\\Program Files\\QX"},
      {"no -c", "engine.exe /s", ""},
      {"no backslash", "engine.exe -cuninst.dll", ""},
      {"a drive root", "engine.exe -c\"C:\\uninst.dll\"", "C:"},
  };
  for (const Case& c : cases) EXPECT_EQ(InstallDirFromCommandLine(c.line), c.dir) << c.what;
  EXPECT_EQ(InstallDirFromText("C:\\Program Files\\QX\\"), "C:\\Program Files\\QX");
  // Text of 300 characters is cut to 260, the value of MAX_PATH.
  EXPECT_EQ(InstallDirFromText(std::string(300, 'a')).size(), 260u);
}

TEST(InstallDirectory, OnlyARealProductDirectoryIsUsable) {
  lumaro::test::TestRoot root;
  test::WriteRootFile(root, "C:\\Program Files\\QX\\Data\\InstInfo.ini", "[Globals]\r\n");
  test::WriteRootFile(root, "C:\\Program Files\\Bare\\readme.txt", "x");
  // Puts InstInfo.ini below the drive's root too, so that "C:\" can be refused just for being a
  // root and not for a missing file.
  test::WriteRootFile(root, "C:\\Data\\InstInfo.ini", "[Globals]\r\n");
  struct Case {
    const char* what;
    const char* dir;
    bool usable;
  };
  const Case cases[] = {
      {"the product's directory", "C:\\Program Files\\QX", true},
      {"empty", "", false},
      {"a drive", "C:", false},
      {"a drive's root, even with Data\\InstInfo.ini", "C:\\", false},
      {"relative", "Program Files\\QX", false},
      {"missing", "C:\\Program Files\\Gone", false},
      {"without InstInfo.ini", "C:\\Program Files\\Bare", false},
      {"climbing back up", "C:\\Program Files\\QX\\..\\QX", false},
      {"a doubled backslash", "C:\\Program Files\\\\QX", false},
  };
  // The ".." and doubled-backslash rows lead to the real product directory and are still refused,
  // so the spelling of the path counts as well as its target.
  for (const Case& c : cases) EXPECT_EQ(UsableInstallDir(c.dir), c.usable) << c.what;
}

}  // namespace
}  // namespace cleanaway
