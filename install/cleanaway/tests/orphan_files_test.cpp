// The leftover-file table, shortcuts named by the registry, and tree
// deletion that never follows a link out of the tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "install/cleanaway/orphan_files.h"
#include "install/cleanaway/tests/install_tree.h"
#include "install/cleanaway/tree_delete.h"
#include "install/cleanaway/uninst_state.h"
#include "platform/kernel/registry.h"
#include "platform/testing/test_root.h"

namespace cleanaway {
namespace {

// Checks the leftover table's shape, the rule for shortcut paths, and the deletions of files and
// trees. The first two tests need no test root. The others stage files in one, run the deletion,
// and look both at what went and at what had to stay. The log in the system directory is evidence
// too: a refused path must appear in it, and a missing file must not.
TEST(OrphanTable, HoldsEightySevenNamesInItsGroups) {
  std::vector<std::size_t> counts;
  std::size_t total = 0;
  for (const OrphanGroup& group : OrphanTable()) {
    counts.push_back(group.files.size());
    total += group.files.size();
  }
  // Sizes are compared group by group, so a name moved from one group to another fails here even
  // though the total stays 87.
  EXPECT_EQ(counts, (std::vector<std::size_t>{33, 1, 4, 3, 10, 11, 11, 11, 2, 1}));
  EXPECT_EQ(total, 87u);
}

TEST(OrphanShortcuts, OnlyShortcutFilesNamedByAbsolutePathsAreDeleted) {
  struct Case {
    const char* what;
    const char* path;
    bool deletable;
  };
  // The .lnk and .PIF rows show that two extensions count as shortcuts and that upper case is
  // accepted. The climbing row ends in .lnk and is refused for its ".." alone.
  const Case cases[] = {
      {"a desktop shortcut", "C:\\WINDOWS\\Desktop\\QX Lumaro.lnk", true},
      {"a program information file", "C:\\WINDOWS\\Start Menu\\QX.PIF", true},
      {"not a shortcut", "C:\\WINDOWS\\win.ini", false},
      {"a climb out", "C:\\WINDOWS\\Desktop\\..\\..\\x.lnk", false},
      {"relative", "Desktop\\QX Lumaro.lnk", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(DeletableShortcutPath(c.path), c.deletable) << c.what;
}

class OrphanFiles : public lumaro::test::RootedTest {
 protected:
  void SetValue(const char* name, DWORD type, const std::string& bytes) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvatek\\Lumaro Series A\\Install", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr),
              0);
    // Stores exactly the bytes given and adds no terminator, which is what lets a test store a
    // string without one.
    RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    RegCloseKey(key);
  }
};

TEST_F(OrphanFiles, ShortcutValuesAreReadWithATerminatorAndCheckedBeforeDeletion) {
  test::WriteRootFile(root_, "C:\\WINDOWS\\Desktop\\QX.lnk", "l");
  test::WriteRootFile(root_, "C:\\WINDOWS\\Programs\\QX.lnk", "l");
  test::WriteRootFile(root_, "C:\\WINDOWS\\Startup\\QX.lnk", "l");
  test::WriteRootFile(root_, "C:\\WINDOWS\\win.ini", "[windows]\r\n");
  // A multi-string gives its first string; StartupLoc of any type is its
  // bytes up to the first zero, here none: the buffer ends it.
  SetValue("DesktopLoc", REG_MULTI_SZ, std::string("C:\\WINDOWS\\Desktop\\QX.lnk\0C:\\WINDOWS\\win.ini\0\0", 46));
  SetValue("ProgFoldLoc", REG_BINARY, "C:\\WINDOWS\\Programs\\QX.lnk");  // not a string type: left alone
  SetValue("StartupLoc", REG_BINARY, "C:\\WINDOWS\\Startup\\QX.lnk");
  DeleteAllOrphanFiles();
  EXPECT_FALSE(test::RootPathExists(root_, "C:\\WINDOWS\\Desktop\\QX.lnk"));
  EXPECT_TRUE(test::RootPathExists(root_, "C:\\WINDOWS\\Programs\\QX.lnk"));
  EXPECT_FALSE(test::RootPathExists(root_, "C:\\WINDOWS\\Startup\\QX.lnk"));
  // win.ini was the second string of DesktopLoc: 25 characters and a zero, then 18 characters and
  // two zeros, 46 bytes in all. Its survival shows that reading stopped after the first string.
  EXPECT_TRUE(test::RootPathExists(root_, "C:\\WINDOWS\\win.ini"));

  // A value naming another file is refused and logged.
  SetValue("DesktopLoc", REG_SZ, std::string("C:\\WINDOWS\\win.ini", 19) + '\0');
  DeleteAllOrphanFiles();
  EXPECT_TRUE(test::RootPathExists(root_, "C:\\WINDOWS\\win.ini"));
  // The line end directly after the path shows that the value's trailing zeros did not get into
  // the log.
  EXPECT_NE(test::ReadRootFile(root_, "C:\\WINDOWS\\SYSTEM\\qxuninstal05.txt")
                .find("Shortcut path refused: C:\\WINDOWS\\win.ini\r\n"),
            std::string::npos);
}

TEST_F(OrphanFiles, AMissingLeftoverIsLeftAloneQuietly) {
  test::WriteRootFile(root_, "C:\\WINDOWS\\SYSTEM\\devgate.dll", "x");
  DeleteOrphanFile("C:\\WINDOWS\\SYSTEM", "missing.dll");
  DeleteOrphanFile("C:\\WINDOWS\\SYSTEM", "devgate.dll");
  EXPECT_FALSE(test::RootPathExists(root_, "C:\\WINDOWS\\SYSTEM\\devgate.dll"));
  // Neither the missing file nor the successful deletion may log anything. A log that was never
  // created also reads as empty here.
  EXPECT_EQ(test::ReadRootFile(root_, "C:\\WINDOWS\\SYSTEM\\qxuninstal05.txt"), "");
}

TEST_F(OrphanFiles, TreeDeletionRemovesLinksAndNeverWhatTheyPointAt) {
  namespace fs = std::filesystem;
  test::WriteRootFile(root_, "C:\\Outside\\keep.txt", "keep");
  test::WriteRootFile(root_, "C:\\QX\\Docs\\a.txt", "a");
  test::WriteRootFile(root_, "C:\\QX\\Faxes\\f.tif", "f");
  const fs::path outside = root_.HostPath("C:\\Outside");
  // Three links are made: one to a directory and one to a file inside Docs, and Coverpgs, which is
  // itself a link. A deletion that followed any of them would reach keep.txt.
  fs::create_directory_symlink(outside, root_.HostPath("C:\\QX\\Docs\\to-outside"));
  fs::create_symlink(outside / "keep.txt", root_.HostPath("C:\\QX\\Docs\\keep-link.txt"));
  fs::create_directory_symlink(outside, root_.HostPath("C:\\QX\\Coverpgs"));
  EXPECT_TRUE(DeleteTree("C:\\QX\\Docs"));
  EXPECT_TRUE(DeleteTree("C:\\QX\\Coverpgs"));  // the directory itself a link
  EXPECT_FALSE(test::RootPathExists(root_, "C:\\QX\\Docs"));
  // RootPathExists does not follow links, so this proves that the link itself is gone, not merely
  // its target.
  EXPECT_FALSE(test::RootPathExists(root_, "C:\\QX\\Coverpgs"));
  EXPECT_EQ(test::ReadRootFile(root_, "C:\\Outside\\keep.txt"), "keep");
  // A drive's root is never deleted.
  EXPECT_FALSE(DeleteTree("C:"));
  EXPECT_FALSE(DeleteTree("C:\\"));
  // Shows that the two refused calls did not delete part of the drive before they returned false.
  EXPECT_TRUE(test::RootPathExists(root_, "C:\\QX\\Faxes\\f.tif"));
}

}  // namespace
}  // namespace cleanaway
