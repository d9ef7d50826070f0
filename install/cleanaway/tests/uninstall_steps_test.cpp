// The steps of the first export one failure or variant at a time, against
// a staged installation: printers already gone, the monitor missing, a
// service that will not stop or a database held, windows of other
// processes, devices by their exact description, a missing install directory.
#include <gtest/gtest.h>

#include <thread>

#include "install/cleanaway/system_removal.h"
#include "install/cleanaway/tests/install_tree.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/system_log.h"
#include "platform/print/spooler_ansi.h"
#include "platform/services/winsvc.h"
#include "platform/setupapi/setupapi.h"
#include "platform/shell/registry_tree_calls.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/user/window.h"

namespace cleanaway::test {
namespace {

constexpr const char* kLog = "C:\\WINDOWS\\SYSTEM\\qxuninstal05.txt";

// Plain substring search: a text of several lines matches only when they follow one another
// directly, \r\n included. A check for absence also passes on an empty log, so it needs a second
// check beside it.
bool Has(const std::string& log, const std::string& lines) { return log.find(lines) != std::string::npos; }

class UninstallSteps : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    // The clock runs 200 times faster than real time, so a wait bounded at 10 s on it, as for the
    // service database, is over in about 50 ms. Tests that depend on timing set a slower scale
    // before they run the uninstall.
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    StageInstallTree(root_);
  }
  // The run answers 0 even where a step fails, so the log and the system's state, not the result,
  // tell what happened. EXPECT is used because ASSERT cannot stand in a function that returns a
  // value.
  std::string RunAndLog() {
    EXPECT_EQ(RunInitialize({}, false, 0, 0, kInstallDir), 0);
    return ReadRootFile(root_, kLog);
  }
  bool AnyStart(const std::string& command) {
    for (const lumaro::LaunchRecord& r : lumaro::LaunchLog())
      if (r.command_line == command) return true;
    return false;
  }
};

TEST_F(UninstallSteps, APrinterAlreadyGoneStillHasItsDriverDeleted) {
  PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer;
  ASSERT_TRUE(OpenPrinterA(kPrinter, &printer, &defaults));
  ASSERT_TRUE(DeletePrinter(printer));
  ClosePrinter(printer);
  const std::string log = RunAndLog();
  EXPECT_TRUE(Has(log, "EnablePrivilege worked\r\nUninstallNTDriver(): OpenPrinter() failed\r\n"
                       "DeletePrinterDriver PASSED\r\n"))
      << log;
  EXPECT_FALSE(KeyExists(std::string(kDriversKey) + "\\" + kPrinter));
}

TEST_F(UninstallSteps, AMissingMonitorCountsAsRemoved) {
  ASSERT_TRUE(DeleteMonitorA(nullptr, nullptr, const_cast<LPSTR>("QXo00105")));
  const std::string log = RunAndLog();
  // MonitorFailureText begins with DeleteMonitor, so this rules out its line. The spooler stop
  // below shows that the step went on past the monitor.
  EXPECT_FALSE(Has(log, "DeleteMonitor")) << log;
  EXPECT_TRUE(AnyStart("net stop spooler"));
}

TEST_F(UninstallSteps, AServiceThatRefusesToStopEndsTheDriverStep) {
  ASSERT_TRUE(lumaro::SetServiceStateForTest("QXLPar05", SERVICE_RUNNING, false));
  const std::string log = RunAndLog();
  // The closing of applications follows the refusal directly: the rest of the driver step is
  // skipped, but the run goes on. The checks below cover what is skipped.
  EXPECT_TRUE(Has(log, "DeletePrinterDriver (FAX) PASSED\r\nCould not stop io device service\r\n"
                       "Closing printer applications\r\n"))
      << log;
  EXPECT_TRUE(KeyExists(std::string(kServicesKey) + "\\QXLPar05"));
  EXPECT_TRUE(KeyExists(std::string(kMonitorsKey) + "\\QXo00105"));
  EXPECT_FALSE(AnyStart("net stop spooler"));
}

TEST_F(UninstallSteps, AStoppedServiceIsDeletedWithoutAStop) {
  // The false still stands: a stop request would be refused and leave the line about the io device
  // service, as in the test above. Its absence shows that no such request was made.
  ASSERT_TRUE(lumaro::SetServiceStateForTest("QXLPar05", SERVICE_STOPPED, false));
  const std::string log = RunAndLog();
  EXPECT_FALSE(Has(log, "io device")) << log;
  EXPECT_FALSE(KeyExists(std::string(kServicesKey) + "\\QXLPar05"));
}

TEST_F(UninstallSteps, ADatabaseHeldBeyondTheBoundSkipsTheDeletion) {
  SC_HANDLE manager = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  // The lock has a single holder at a time and is kept until after the checks, so the library's
  // tries run out.
  SC_LOCK held = LockServiceDatabase(manager);
  ASSERT_TRUE(held);
  const std::string log = RunAndLog();
  EXPECT_TRUE(Has(log, "Could not lock the service database\r\nIO Driver removal failed\r\n")) << log;
  EXPECT_TRUE(KeyExists(std::string(kServicesKey) + "\\QXLPar05"));
  // The step goes on: the monitor goes and the spooler is stopped.
  EXPECT_FALSE(KeyExists(std::string(kMonitorsKey) + "\\QXo00105"));
  EXPECT_TRUE(AnyStart("net stop spooler"));
  UnlockServiceDatabase(held);
  CloseServiceHandle(manager);
}

TEST_F(UninstallSteps, ADatabaseReleasedInTimeLetsTheServiceGo) {
  ASSERT_TRUE(lumaro::SetRootClockScale(5));  // 2 s of the clock against a bound of 10 s, with room for a slow machine
  SC_HANDLE manager = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  SC_LOCK held = LockServiceDatabase(manager);
  ASSERT_TRUE(held);
  // Let go 2 s after the library's first refused try, as the system log shows it.
  std::thread releaser([held] {
    // The test's own lock succeeded, so only a refusal to the library matches. Waiting for it
    // keeps the lock from being let go before the run gets there.
    auto refused = [] {
      for (const lumaro::SystemRecord& r : lumaro::SystemLog())
        if (r.call == "LockServiceDatabase" && r.result == FALSE) return true;
      return false;
    };
    // The wait ends after 6000 * 50 ms = 300 s of the clock, 60 s real at scale 5, refusal or not.
    // The lock is then released anyway, so the join below returns.
    for (int i = 0; i < 6000 && !refused(); ++i) Sleep(50);
    Sleep(2000);
    UnlockServiceDatabase(held);
  });
  const std::string log = RunAndLog();
  releaser.join();
  EXPECT_FALSE(Has(log, "Could not lock")) << log;
  EXPECT_FALSE(KeyExists(std::string(kServicesKey) + "\\QXLPar05"));
  CloseServiceHandle(manager);
}

TEST_F(UninstallSteps, TheSuitesWindowsInOtherProcessesAreAskedToQuit) {
  // The 2 s each program is given are real seconds here: a program of another
  // process needs real time to take its WM_QUIT and end.
  ASSERT_TRUE(lumaro::SetRootClockScale(1));
  lumaro::test::ChildProcess devwatch(WINDOW_OWNER, {"devwatch"});
  lumaro::test::ChildProcess main_program(WINDOW_OWNER, {"QXLStartClass05"});
  HWND devwatch_window, main_window;
  // The children start in their own time, so each window is awaited for up to 1000 * 10 ms = 10 s.
  // A run begun earlier could find nothing to close.
  for (int i = 0; i < 1000 && !(devwatch_window = FindWindow("devwatch", nullptr)); ++i) Sleep(10);
  for (int i = 0; i < 1000 && !(main_window = FindWindow("QXLStartClass05", nullptr)); ++i) Sleep(10);
  ASSERT_TRUE(devwatch_window && main_window);
  const std::string log = RunAndLog();
  char line[128];
  std::snprintf(line, sizeof line, "Closing devwatch.exe\r\nClosed window %X in process %X\r\n",
                devwatch_window.Value(), static_cast<unsigned>(devwatch.pid()));
  EXPECT_TRUE(Has(log, line)) << log;
  std::snprintf(line, sizeof line, "Closing QXLStartClass\r\nClosed window %X in process %X\r\n",
                main_window.Value(), static_cast<unsigned>(main_program.pid()));
  EXPECT_TRUE(Has(log, line)) << log;
  EXPECT_TRUE(Has(log, "Closing SDDmlchideWClass\r\nUnable to close window 0\r\n"));
  for (lumaro::test::ChildProcess* child : {&devwatch, &main_program}) {
    auto ended = child->Wait(20000);
    ASSERT_TRUE(ended && ended->exited);
    // window_owner returns 0 only after its message loop has taken WM_QUIT; its start-up failures
    // return 2 to 4.
    EXPECT_EQ(ended->exit_code, 0);
  }
}

TEST_F(UninstallSteps, DevicesGoOnlyOnTheirExactDescription) {
  // One description differs only in case, the other only by a word at its end: a comparison that
  // ignores case or looks at a prefix would remove one of them.
  const std::string other = lumaro::AddDeviceForTest("Dot4", "qx lumaro series a");
  const std::string longer = lumaro::AddDeviceForTest("Dot4", "QX Lumaro Series A Fax");
  RunAndLog();
  EXPECT_FALSE(KeyExists("System\\CurrentControlSet\\Enum\\Root\\Dot4\\0000"));
  EXPECT_TRUE(KeyExists(other));
  EXPECT_TRUE(KeyExists(longer));
}

TEST_F(UninstallSteps, AServiceManagerThatWillNotOpenEndsTheRunAtOnce) {
  ASSERT_TRUE(lumaro::FailServiceManagerForTest(true));
  EXPECT_EQ(RunInitialize({}, false, 0, 0, kInstallDir), 0);
  // No log at all means the run ended before its first line was written, so RunAndLog would have
  // nothing to read.
  EXPECT_FALSE(RootPathExists(root_, kLog));
  EXPECT_TRUE(PrinterExists(kPrinter));
  EXPECT_TRUE(RootPathExists(root_, std::string(kInstallDir) + "\\Docs\\letter.tif"));
}

TEST_F(UninstallSteps, MonitorFailuresPrintTheNumberAndTheLetterL) {
  EXPECT_EQ(MonitorFailureText(5), "DeleteMonitor Failed with code : 5l");
  EXPECT_EQ(MonitorFailureText(3001), "DeleteMonitor Failed with code : 3001l");
}

// Without a usable install directory no step that builds a path from it
// runs; the system steps still do.
TEST(UninstallBadDirectory, NoFileOfTheProductIsTouched) {
  struct Case {
    const char* what;
    std::vector<std::string> engine_args;  // the engine's command line
    const char* logged_dir;
  };
  const Case cases[] = {
      {"no -c", {}, ""},
      {"a -c text without a backslash", {"-cuninst.dll"}, ""},
      {"a drive root", {"-cC:\\uninst.dll"}, "C:"},
      {"a relative path", {"-cProgram Files\\QX Lumaro Series A\\uninst.dll"}, "Program Files\\QX Lumaro Series A"},
      {"a missing directory", {"-cC:\\Program Files\\Gone\\uninst.dll"}, "C:\\Program Files\\Gone"},
      {"a climb to the root", {"-cC:\\Program Files\\..\\uninst.dll"}, "C:\\Program Files\\.."},
      {"no InstInfo.ini", {"-cC:\\Program Files\\QX Lumaro Series A\\Docs\\uninst.dll"},
       "C:\\Program Files\\QX Lumaro Series A\\Docs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lumaro::test::TestRoot root;
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    StageInstallTree(root);
    // These lie where a path built from C: or from the climb would land: C: plus \Docs is C:\Docs.
    // They catch a deletion outside the install tree.
    WriteRootFile(root, "C:\\Docs\\mine.txt", "not the product's");
    WriteRootFile(root, "C:\\Coverpgs\\mine.cpg", "not the product's");
    const std::vector<std::string> before = TreeListing(root, kInstallDir);
    // A separate process, since the directory is detected from the command line; the engine hands
    // the library only an empty text.
    lumaro::test::ChildProcess engine(CLEANAWAY_ENGINE, c.engine_args);
    auto result = engine.Wait(60000);
    ASSERT_TRUE(result && result->exited);
    EXPECT_EQ(result->exit_code, 0) << result->err;
    const std::string log = ReadRootFile(root, kLog);
    EXPECT_TRUE(Has(log, std::string("Target Directory: ") + c.logged_dir + " (Detected from command line)\r\n"
                         "Install directory not valid, product files left alone: " + c.logged_dir + "\r\n"))
        << log;
    EXPECT_EQ(TreeListing(root, kInstallDir), before);
    EXPECT_EQ(ReadRootFile(root, "C:\\Docs\\mine.txt"), "not the product's");
    EXPECT_EQ(ReadRootFile(root, "C:\\Coverpgs\\mine.cpg"), "not the product's");
    for (const lumaro::LaunchRecord& r : lumaro::LaunchLog()) EXPECT_EQ(r.command_line.find("homebase"), std::string::npos);
    // The system steps ran all the same; without the product's name the
    // printers are not known.
    EXPECT_TRUE(Has(log, "Could not read Printer Name\r\n")) << log;
    EXPECT_TRUE(Has(log, "UninstallNTDriver(): OpenPrinter() failed\r\n")) << log;
    EXPECT_FALSE(KeyExists(std::string(kServicesKey) + "\\QXLPar05"));
    EXPECT_FALSE(KeyExists("Software\\Corvatek\\PrntrInstall"));
  }
}

}  // namespace
}  // namespace cleanaway::test
