// The second export after a first one and the engine's deletions: kept
// data back, the registry cleaned, the probe file scheduled for the next start.
#include <gtest/gtest.h>

#include "install/cleanaway/tests/install_tree.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_copy.h"
#include "platform/kernel/registry.h"
#include "platform/testing/test_root.h"

namespace cleanaway::test {
namespace {

// Runs the library's two exports with the engine's file deletions between them, then inspects the
// files and registry of the test root. SetUp stages a complete installation first, so a test
// shapes its case by changing that tree before it calls Run. The list given to Run names the
// option boxes to clear, which is how data is kept.
constexpr const char* kSessionManager = "System\\CurrentControlSet\\Control\\Session Manager";

class Cleanup : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    staged_ = StageInstallTree(root_);
  }
  // An ASSERT here leaves this helper but not the calling test, so after a failed export the
  // test's own checks still run and may fail too.
  void Run(const std::vector<int>& keep) {
    ASSERT_EQ(RunInitialize(keep, false, 0, 0, kInstallDir), 0);
    // The result is ignored, so a file that a test has already removed does not stop the run.
    for (const std::string& file : staged_.engine_files) DeleteFile(file.c_str());
    ASSERT_EQ(RunUnInitialize(0, 0, kInstallDir), 0);
  }
  std::string D(const std::string& rest) { return std::string(kInstallDir) + "\\" + rest; }
  StagedInstall staged_;
};

TEST_F(Cleanup, StaleKeepCopiesGiveWayToTheUsersCurrentFiles) {
  // An earlier uninstall stopped halfway and left its copies.
  WriteRootFile(root_, D("Data\\QXLMaddr.dat.back"), "older phone book");
  WriteRootFile(root_, D("Coverpgs\\TEMPUNINST\\Urgent.cpg"), "older cover");
  WriteRootFile(root_, D("Data\\QXLMaddr.dat"), "current phone book");
  WriteRootFile(root_, D("Coverpgs\\Urgent.cpg"), "current cover");
  // 1002 and 1003 are kRemoveCoverPagesId and kRemovePhoneBookId; clicking those boxes keeps the
  // cover pages and the phone book.
  Run({1002, 1003});
  EXPECT_EQ(ReadRootFile(root_, D("Data\\QXLMaddr.dat")), "current phone book");
  EXPECT_EQ(ReadRootFile(root_, D("Coverpgs\\Urgent.cpg")), "current cover");
  EXPECT_EQ(ReadRootFile(root_, D("Coverpgs\\Mine.cpg")), "cover 2");
  EXPECT_FALSE(RootPathExists(root_, D("Coverpgs\\TEMPUNINST")));
  EXPECT_FALSE(RootPathExists(root_, D("Data\\QXLMaddr.dat.back")));
}

TEST_F(Cleanup, AKeptPhoneBookThatWasMissingBringsNothingBack) {
  DeleteFile(D("Data\\QXLMaddr.dat").c_str());
  Run({1003});
  EXPECT_FALSE(RootPathExists(root_, D("Data\\QXLMaddr.dat")));
  // The directory must be gone as well: a restore step that recreated Data without a phone book to
  // put in it would fail here.
  EXPECT_FALSE(RootPathExists(root_, D("Data")));
}

TEST_F(Cleanup, TheProbeFileWaitsForTheNextStart) {
  Run({});
  EXPECT_EQ(ReadRootFile(root_, "C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz"), "test");
  HKEY key;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_READ, &key), ERROR_SUCCESS);
  char data[256] = {};
  DWORD type = 0, size = sizeof data;
  // `size` goes in as the buffer's 256 bytes and comes back as the length stored, which the
  // comparison below uses.
  ASSERT_EQ(RegQueryValueEx(key, "PendingFileRenameOperations", nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, REG_MULTI_SZ);
  EXPECT_EQ(std::string(data, size), std::string("\\??\\C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz\0\0\0", 37));
  lumaro::RestartForTest();
  EXPECT_FALSE(RootPathExists(root_, "C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz"));
  EXPECT_FALSE(ValueExists(kSessionManager, "PendingFileRenameOperations"));
}

TEST_F(Cleanup, TheProductsKeysAndValuesGoAndOthersStay) {
  SetText("Software\\Corvatek\\Other Product\\Install", "Printer Name", "Other");
  Run({});
  for (const char* key :
       {"Software\\Corvatek\\PrntrInstall", "System\\CurrentControlSet\\Enum\\Root\\LEGACY_QXLPAR05",
        "SYSTEM\\ControlSet001\\Control\\Print\\Printers\\QX Lumaro Series A",
        "SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\Version-3\\"
        "QX Lumaro Series A Fax"})
    EXPECT_FALSE(KeyExists(key)) << key;
  EXPECT_FALSE(ValueExists(std::string(kSessionManager) + "\\Known16DLLs", "gdibridge.dll"));
  EXPECT_TRUE(ValueExists(std::string(kSessionManager) + "\\Known16DLLs", "KRNL386.EXE"));
  EXPECT_FALSE(ValueExists("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "QX Lumaro Series A"));
  // Another product's key keeps the company's key.
  EXPECT_TRUE(KeyExists("Software\\Corvatek\\Other Product\\Install"));
}

TEST_F(Cleanup, TheCompanysKeyGoesWhenNothingIsLeftBelowIt) {
  // The product's own Install key is the engine's to remove.
  RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvatek\\Lumaro Series A\\Install");
  // Install goes before its parent because RegDeleteKey refuses a key that still has subkeys.
  RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvatek\\Lumaro Series A");
  Run({});
  EXPECT_FALSE(KeyExists("Software\\Corvatek"));
}

}  // namespace
}  // namespace cleanaway::test
