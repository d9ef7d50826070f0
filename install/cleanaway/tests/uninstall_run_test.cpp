// A whole uninstall against a staged installation: both exports around the
// engine's own deletions, judged by the log, the tree left and the
// stand-ins' state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "install/cleanaway/tests/install_tree.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/os_version.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/system_log.h"
#include "platform/print/spooler_ansi.h"
#include "platform/services/winsvc.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"

namespace cleanaway::test {
namespace {

// Runs complete uninstalls against a staged installation and checks what they leave: the log, the
// recorded system changes, the programs started, registry keys and files. The fixture's tests load
// the library into the test process and call its exports there, with the engine's deletions
// between them. The last test instead starts an engine program for each choice, so the install
// directory comes from a command line. A test that needs another Windows version sets it after
// SetUp and before RunBoth, because the steps taken depend on it.
constexpr const char* kLog = "C:\\WINDOWS\\SYSTEM\\qxuninstal05.txt";

class UninstallRun : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lumaro::SetRootClockScale(200));  // the main program's 7 s pass in milliseconds
    staged_ = StageInstallTree(root_);
  }
  // Does the engine's part by deleting the files that staging listed for it. Failed deletions are
  // ignored.
  void EngineDeletes() {
    for (const std::string& file : staged_.engine_files) DeleteFile(file.c_str());
  }
  // Takes the ids of the option boxes to clear; an empty list leaves the boxes as the dialog shows
  // them, and everything is removed. The order is fixed: the first export acts on the full
  // installation, the second on what the engine's deletions leave. A failed ASSERT ends this
  // helper, not the test.
  void RunBoth(const std::vector<int>& keep = {}) {
    ASSERT_EQ(RunInitialize(keep, false, 0, 0, kInstallDir), 0);
    EngineDeletes();
    ASSERT_EQ(RunUnInitialize(0, 0, kInstallDir), 0);
  }
  std::string Log() { return ReadRootFile(root_, kLog); }
  StagedInstall staged_;
};

// The log of a standard run on NT 4.0 with everything removed, line for
// line; the third line keeps its own "\n" before the line end, and so do
// the directory errors.
constexpr const char* kGoldenNt4 =
    "******************************************************\r\n"
    "UNINSTALLING VELORIA\r\n"
    "******************************************************\n\r\n"
    "Entering UninstInitialize(), deletion dialog done.\r\n"
    "Target Directory: C:\\Program Files\\QX Lumaro Series A (Detected from abort function parameter)\r\n"
    "Reg product name found in InstInfo.ini = Lumaro Series A\r\n"
    "Printer Name = QX Lumaro Series A Printer\r\n"
    "Found Printer Name, set the global variable to QX Lumaro Series A Printer\r\n"
    "Fax Name = QX Lumaro Series A Fax\r\n"
    "Found Fax Name, set the global variable to QX Lumaro Series A Fax\r\n"
    "Environment = Windows NT x86\r\n"
    "Found Environment, set the global variable to Windows NT x86\r\n"
    "Entering UninstallNTDriver!\r\n"
    "EnablePrivilege worked\r\n"
    "UninstallNTDriver(): OpenPrinter() succeeded\r\n"
    "DeletePrinter PASSED\r\n"
    "ClosePrinter passed\r\n"
    "DeletePrinterDriver PASSED\r\n"
    "UninstallNTDriver(): OpenPrinter() succeeded\r\n"
    "DeletePrinter (FAX) PASSED\r\n"
    "ClosePrinter passed\r\n"
    "DeletePrinterDriver (FAX) PASSED\r\n"
    "Closing printer applications\r\n"
    "Closing devwatch.exe\r\n"
    "Unable to close window 0\r\n"
    "Closing QXLTRYWNDCLASS05\r\n"
    "Unable to close window 0\r\n"
    "Closing SDDmlchideWClass\r\n"
    "Unable to close window 0\r\n"
    "Closing QXLStartClass\r\n"
    "Unable to close window 0\r\n"
    "Entering UninstDOT4()\r\n"
    "Entering DeleteAllOrphanFiles\r\n"
    "ERROR removing directory C:\\Program Files\\QX Lumaro Series A\\Bin\r\n"
    "ERROR removing directory C:\\Program Files\\QX Lumaro Series A\\Data\r\n"
    "ERROR removing directory C:\\Program Files\\QX Lumaro Series A\\Faxes\\Log\r\n"
    "ERROR removing directory C:\\Program Files\\QX Lumaro Series A\\Faxes\\Q\r\n"
    "ERROR removing directory C:\\Program Files\\QX Lumaro Series A\\Faxes\r\n"
    "ERROR removing directory C:\\Program Files\\QX Lumaro Series A\\Coverpgs\r\n"
    "ERROR removing directory C:\\Program Files\\QX Lumaro Series A\\Help\r\n"
    "Sucessfully removed directory C:\\WINDOWS\\Twain_32\\qxlm_84\r\n"
    "Sucessfully removed directory C:\\WINDOWS\\Twain_32\r\n"
    "ERROR removing directory C:\\Program Files\\QX Lumaro Series A\r\n"
    "Exiting DeleteAllOrphanFiles\r\n"
    "Exiting UninstInitialize()\r\n"
    "Entering UninstUnInitialize()\r\n"
    "Target Directory: C:\\Program Files\\QX Lumaro Series A (Detected from abort function parameter)\r\n"
    "Removing C:\\Program Files\\QX Lumaro Series A\r\n"
    "Error 145 while deleting directory\n\r\n"
    "Removing Bin directory\r\n"
    "Removing Coverpgs directory\r\n"
    "Error 145 while deleting directory\n\r\n"
    "Removing Data directory\r\n"
    "Removing Docs directory\r\n"
    "Error 3 while deleting directory\n\r\n"
    "Removing Help directory\r\n"
    "Removing Faxes\\Log directory\r\n"
    "Error 3 while deleting directory\n\r\n"
    "Removing Faxes\\Q directory\r\n"
    "Error 3 while deleting directory\n\r\n"
    "Removing Faxes directory\r\n"
    "Error 3 while deleting directory\n\r\n"
    "Removing C:\\Program Files\\QX Lumaro Series A\r\n"
    "Error 145 while deleting directory\n\r\n"
    "Removing Twain_32\\qxlm_84 directory\r\n"
    "Error 3 while deleting directory\n\r\n"
    "Removing Twain_32 directory\r\n"
    "Error 3 while deleting directory\n\r\n"
    "About to mark blockmem.dll for deletion\r\n"
    "Created file: (C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz)\r\n"
    "Marked (C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz) for deletion - NT\r\n"
    "Exiting UninstUnInitialize()\r\n";

TEST_F(UninstallRun, AStandardRunOnNt4WritesTheGoldenLog) {
  RunBoth();
  // Compares the whole text, so an added, missing or reordered line fails. In the expected log 145
  // is ERROR_DIR_NOT_EMPTY and 3 is ERROR_PATH_NOT_FOUND: Coverpgs still holds Mine.cpg, which
  // also keeps its parent from going, while the two Twain_32 directories went during the first
  // export. "Unable to close window 0" is what CloseWindowByClass logs when no window of the class
  // is found.
  EXPECT_EQ(Log(), kGoldenNt4);
}

TEST_F(UninstallRun, TheSystemLosesThePrintersDriversServiceMonitorAndDevice) {
  // Staging can add records of its own, so the count is taken before the run and the loop below
  // starts from it.
  const std::size_t staged_changes = lumaro::SystemLog().size();
  RunBoth();
  // The changes in the order made, as the stand-ins logged them.
  std::vector<std::string> changes;
  const std::vector<lumaro::SystemRecord> log = lumaro::SystemLog();
  for (std::size_t i = staged_changes; i < log.size(); ++i) {
    std::string line = log[i].facility + " " + log[i].call + " " + std::to_string(log[i].result);
    // A blank goes before each argument, even an empty one. That is why the LockServiceDatabase
    // line ends in a blank and the MoveFileEx line has two in a row, where the target name is
    // empty.
    for (const std::string& a : log[i].arguments) line += " " + a;
    changes.push_back(line);
  }
  // The order matters as much as the content. A printer goes before its driver, since a driver in
  // use can't be deleted, and the service is told to stop before it is deleted under the database
  // lock.
  EXPECT_EQ(changes, (std::vector<std::string>{
                         "privileges AdjustTokenPrivileges 1 SeLoadDriverPrivilege",
                         "spooler DeletePrinter 1 QX Lumaro Series A Printer",
                         "spooler DeletePrinterDriver 1 QX Lumaro Series A Printer",
                         "spooler DeletePrinter 1 QX Lumaro Series A Fax",
                         "spooler DeletePrinterDriver 1 QX Lumaro Series A Fax",
                         "services ControlService 1 QXLPar05",
                         "services LockServiceDatabase 1 ",
                         "services DeleteService 1 QXLPar05",
                         "services UnlockServiceDatabase 1 ",
                         "spooler DeleteMonitor 1 QXo00105",
                         "setupapi SetupDiCallClassInstaller 1 DIF_REMOVE System\\CurrentControlSet\\Enum\\Root\\Dot4\\0000",
                         "files MoveFileEx 1 \\??\\C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz  MOVEFILE_DELAY_UNTIL_REBOOT",
                     }));
  EXPECT_FALSE(PrinterExists(kPrinter));
  EXPECT_FALSE(PrinterExists(kFax));
  EXPECT_FALSE(KeyExists(std::string(kDriversKey) + "\\" + kPrinter));
  EXPECT_FALSE(KeyExists(std::string(kDriversKey) + "\\" + kFax));
  EXPECT_FALSE(KeyExists(std::string(kServicesKey) + "\\QXLPar05"));
  EXPECT_FALSE(KeyExists(std::string(kMonitorsKey) + "\\QXo00105"));
  EXPECT_FALSE(KeyExists("System\\CurrentControlSet\\Enum\\Root\\Dot4\\0000"));
  EXPECT_TRUE(KeyExists("System\\CurrentControlSet\\Enum\\Root\\Image\\0000"));  // NT 5 only

  // The main program was asked to end by a quoted path (the blank of
  // "Program Files" would split it), from its own folder; "net" ran hidden.
  std::vector<lumaro::LaunchRecord> starts;
  for (const lumaro::LaunchRecord& r : lumaro::LaunchLog())
    if (r.call == "CreateProcess") starts.push_back(r);
  // An ASSERT, because the lines below index three records and must not run with fewer.
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].command_line, "\"C:\\Program Files\\QX Lumaro Series A\\bin\\homebase.exe\" -x");
  // Two arguments, the program and -x: the quotes held the path together. Split at its blanks it
  // would have given more.
  EXPECT_EQ(starts[0].arguments.size(), 2u);
  EXPECT_EQ(starts[0].directory, "C:\\Program Files\\QX Lumaro Series A\\bin");
  EXPECT_EQ(starts[0].result, 1);
  EXPECT_EQ(starts[1].command_line, "net stop spooler");
  // Show value 0 is SW_HIDE, so no console window appears.
  EXPECT_EQ(starts[1].Context("show"), "0");
  EXPECT_EQ(starts[1].result, 1);
  EXPECT_EQ(starts[2].command_line, "net start spooler");
  EXPECT_EQ(starts[2].Context("show"), "0");
}

TEST_F(UninstallRun, Nt5AlsoRemovesTheImageDeviceAndReadsTheThirdDriverDirectory) {
  // Set after staging and before the exports run, so the same installation is uninstalled as if on
  // NT 5.1.
  ASSERT_TRUE(lumaro::SetReportedVersion(5, 1, 2600));
  // Puts a driver file in the "3" directory, so that its absence after the run proves the
  // directory was visited.
  WriteRootFile(root_, "C:\\WINDOWS\\SYSTEM\\spool\\drivers\\w32x86\\3\\gdibridge.dll", "x");
  RunBoth();
  EXPECT_FALSE(KeyExists("System\\CurrentControlSet\\Enum\\Root\\Image\\0000"));
  EXPECT_FALSE(KeyExists("System\\CurrentControlSet\\Enum\\Root\\Dot4\\0000"));
  EXPECT_FALSE(RootPathExists(root_, "C:\\WINDOWS\\SYSTEM\\spool\\drivers\\w32x86\\3\\gdibridge.dll"));
  // Minor version 1: the "2" directory is no longer the driver directory.
  EXPECT_TRUE(RootPathExists(root_, "C:\\WINDOWS\\SYSTEM\\spool\\drivers\\w32x86\\2\\gdibridge.dll"));
}

TEST_F(UninstallRun, OnWindows98TheDriverStepHasNoServiceAndTheProbeGoesToWininit) {
  // The platform argument is what makes this a 9x run; a version number alone would not tell the
  // two families apart.
  ASSERT_TRUE(lumaro::SetReportedVersion(4, 10, 1998, VER_PLATFORM_WIN32_WINDOWS));
  // The file starts with its section header, so the run has to add to an existing section instead
  // of creating the file.
  WriteRootFile(root_, "C:\\WINDOWS\\wininit.ini", "[rename]\r\n");
  RunBoth();
  const std::string log = Log();
  // The text is searched for as one piece, from the driver step to "Closing printer applications".
  // Any line about a service or a privilege between them would break the match.
  EXPECT_NE(log.find("Entering Uninstall95Driver\r\nDeletePrinter PASSED\r\nDeletePrinterDriver PASSED\r\n"
                     "DeletePrinter (FAX) PASSED\r\nDeletePrinterDriver (FAX) PASSED\r\nClosing printer applications"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("EnablePrivilege"), std::string::npos);
  // The service is no 9x thing: it stays, and the spooler is not stopped.
  EXPECT_TRUE(KeyExists(std::string(kServicesKey) + "\\QXLPar05"));
  for (const lumaro::LaunchRecord& r : lumaro::LaunchLog()) EXPECT_NE(r.command_line, "net stop spooler");
  // In the [rename] section a target of NUL means deletion. Both entries must follow the one
  // header, the probe file first and blockmem.dll after it.
  EXPECT_EQ(ReadRootFile(root_, "C:\\WINDOWS\\wininit.ini"),
            "[rename]\r\nNUL=C:\\WINDOWS\\SYSTEM\\qxlqqq05.xyz\r\n"
            "NUL=C:\\WINDOWS\\SYSTEM\\blockmem.dll\r\n");
  // The temporary file must not stay behind once wininit.ini has its new content.
  EXPECT_FALSE(RootPathExists(root_, "C:\\WINDOWS\\wininitTemp.ini"));
  // The NT way of scheduling must stay unused here, or the deletion would be recorded in two
  // places.
  EXPECT_FALSE(ValueExists("System\\CurrentControlSet\\Control\\Session Manager", "PendingFileRenameOperations"));
}

TEST_F(UninstallRun, CancelReturnsMinusOneAndTouchesNothing) {
  EXPECT_EQ(RunInitialize({}, true, 0, 0, kInstallDir), -1);
  // The log file must not even exist, so Cancel has to take effect before the first line is
  // written.
  EXPECT_FALSE(RootPathExists(root_, kLog));
  EXPECT_TRUE(PrinterExists(kPrinter));
  EXPECT_TRUE(RootPathExists(root_, std::string(kInstallDir) + "\\Docs\\letter.tif"));
  EXPECT_TRUE(lumaro::LaunchLog().empty());
}

// The whole tree after the engine's run (both exports around its own
// deletions, the dialog answered as a person would), for each choice of
// what to keep: cover pages and phone book come back, Docs and Faxes go or stay.
TEST(UninstallChoices, TheTreeLeftFollowsTheChoices) {
  // `keep` is the engine's own comma-separated list of words, not the dialog ids that the
  // fixture's tests use.
  struct Case {
    const char* what;
    const char* keep;
    std::vector<std::string> expected;
  };
  // Mine.cpg is in each row, even where nothing is kept, so Coverpgs always remains. Urgent.cpg
  // appears just in the rows that keep the cover pages, which is what tells those rows apart.
  const Case cases[] = {
      {"everything removed", "", {"Coverpgs/", "Coverpgs/Mine.cpg"}},
      {"documents kept", "docs",
       {"Coverpgs/", "Coverpgs/Mine.cpg", "Docs/", "Docs/2001/", "Docs/2001/scan.tif", "Docs/letter.tif"}},
      {"fax images kept", "faxes", {"Coverpgs/", "Coverpgs/Mine.cpg", "Faxes/", "Faxes/in0001.tif"}},
      {"cover pages kept", "cover", {"Coverpgs/", "Coverpgs/Mine.cpg", "Coverpgs/Urgent.cpg"}},
      {"phone book kept", "phone", {"Coverpgs/", "Coverpgs/Mine.cpg", "Data/", "Data/QXLMaddr.dat"}},
      {"all kept",
       "docs,faxes,cover,phone",
       {"Coverpgs/", "Coverpgs/Mine.cpg", "Coverpgs/Urgent.cpg", "Data/", "Data/QXLMaddr.dat", "Docs/",
        "Docs/2001/", "Docs/2001/scan.tif", "Docs/letter.tif", "Faxes/", "Faxes/in0001.tif"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new root for each case, so that files and registry changes of one uninstall can't affect
    // the next.
    lumaro::test::TestRoot root;
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    const StagedInstall staged = StageInstallTree(root);
    const std::string list = root.path() + "/engine-files.txt";
    {
      // The inner block closes the stream, and so writes out the list, before the engine is
      // started to read it.
      std::ofstream out(list);
      for (const std::string& file : staged.engine_files) out << file << "\n";
    }
    std::vector<std::string> args = {std::string("-c") + kInstallDir + "\\uninst.dll", "--files", list};
    // With nothing to keep the option is left out altogether instead of being passed with an empty
    // value.
    if (*c.keep) args.insert(args.end(), {"--keep", c.keep});
    // A separate process gives each case a freshly loaded library, whose state would otherwise
    // last from one case to the next. It also gives the library a real command line with -c to
    // read.
    lumaro::test::ChildProcess engine(CLEANAWAY_ENGINE, args);
    auto result = engine.Wait(60000);
    // Ends the test if the engine is still running after 60 seconds or did not exit normally,
    // since its exit code means nothing then.
    ASSERT_TRUE(result && result->exited);
    EXPECT_EQ(result->exit_code, 0) << result->out << result->err;
    EXPECT_EQ(result->out, "UninstInitialize 0\nUninstUnInitialize 0\n");
    // The listing is complete, so a stray copy left from keeping the data, such as TEMPUNINST or a
    // .back file, fails the comparison as surely as a missing file.
    EXPECT_EQ(TreeListing(root, kInstallDir), c.expected);
    // What was kept is what the user had, and nothing of the keeping is left.
    if (std::string(c.keep).find("phone") != std::string::npos) {
      // The listing shows names alone; the content is read to prove that the phone book itself
      // came back and not an empty file.
      EXPECT_EQ(ReadRootFile(root, std::string(kInstallDir) + "\\Data\\QXLMaddr.dat"), "phone book");
    }
    if (std::string(c.keep).find("cover") != std::string::npos) {
      EXPECT_EQ(ReadRootFile(root, std::string(kInstallDir) + "\\Coverpgs\\Urgent.cpg"), "cover 1");
    }
    EXPECT_NE(ReadRootFile(root, kLog).find("Target Directory: C:\\Program Files\\QX Lumaro Series A "
                                            "(Detected from command line)"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace cleanaway::test
