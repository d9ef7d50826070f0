// What the sheet takes from a person and from other programs: files dropped
// on it, printed one per 15 s of the root clock with the shell's "print"
// verb while the port is free, and the release of the port
// ("TboxFreeIOMessage" and "FREE_<port>").
#include <chrono>
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/child_process.h"
#include "printing/toolbox/carepanel/printer_list.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

void SetString(const char* path, const char* value) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
  RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(strlen(value) + 1));
  RegCloseKey(key);
}

std::vector<std::string> Printed() {
  std::vector<std::string> files;
  for (const auto& record : lumaro::LaunchLog())
    if (record.call == "ShellExecute" && record.Context("verb") == "print") files.push_back(record.Context("file"));
  return files;
}

class SheetRequestsTest : public ToolboxWindowTest {};

TEST_F(SheetRequestsTest, DroppedFilesPrintOnePerFifteenSeconds) {
  Printer(u"QX Desk", u"LPT1:");
  SetString(".txt", "txtfile");
  SetString("txtfile\\shell\\print\\command", "\"C:\\Program Files\\Lumaro\\lumrec.exe\" /p \"%1\"");
  std::vector<std::string> files;
  for (const char* name : {"C:\\one.txt", "C:\\two.xyz", "C:\\three.txt", "C:\\late.txt"}) {
    std::ofstream(root_.HostPath(name)) << "text\n";
    files.push_back(name);
  }
  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  Pump();
  ASSERT_TRUE(lumaro::dialog::DropFiles(Window(), {files[0], files[1], files[2]}, POINT{20, 20}));
  Pump();
  EXPECT_EQ(Printed(), (std::vector<std::string>{"C:\\one.txt"})) << "the first at once";
  // A second drop while the first prints is ignored.
  ASSERT_TRUE(lumaro::dialog::DropFiles(Window(), {files[3]}, POINT{20, 20}));
  lumaro::AdvanceRootClock(14000);
  Pump();
  EXPECT_EQ(Printed().size(), 1u) << "nothing before 15 s";
  lumaro::AdvanceRootClock(1000);
  Pump();
  EXPECT_EQ(Printed(), (std::vector<std::string>{"C:\\one.txt", "C:\\two.xyz"}));
  // Nothing prints ".xyz": the shell answers 31, and the alert raised for it
  // (0x10000011) is one the status monitor answers with a beep.
  const auto log = lumaro::LaunchLog();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[1].result, 31);
  EXPECT_EQ(log[2].call, "MessageBeep");
  lumaro::AdvanceRootClock(15000);
  Pump();
  EXPECT_EQ(Printed(), (std::vector<std::string>{"C:\\one.txt", "C:\\two.xyz", "C:\\three.txt"}));
  lumaro::AdvanceRootClock(30000);
  Pump();
  EXPECT_EQ(Printed().size(), 3u) << "the second drop was never printed";
}

// Another process keeps the port busy (a job open on its virtual printer
// there): the busy-port alert comes before the first file, which is printed
// at the first tick after the port is free. (The virtual printers' table is
// a shared section, mapped once a process for its first root: the test runs
// in a process of its own, as ctest runs each.)
TEST_F(SheetRequestsTest, ABusyPortRaisesItsAlertBeforeTheFirstFile) {
  Printer(u"QX Desk", u"LPT1:");
  std::ofstream(root_.HostPath("C:\\one.txt")) << "text\n";
  const std::string marker = root_.path() + "/holding";
  lumaro::test::ChildProcess holder(TOOLBOX_PEER, {"hold-port", "QX Desk", "LPT1:", "RELEASE_PORT", marker});
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(marker)) << "the other process holds the port";

  ASSERT_TRUE(Start(u"-n37 -s201 -v"));
  Pump();
  const std::size_t before = alertmon_test::FakeAlertboxCalls().size();
  ASSERT_TRUE(lumaro::dialog::DropFiles(Window(), {"C:\\one.txt"}, POINT{20, 20}));
  Pump();
  EXPECT_TRUE(Printed().empty()) << "nothing while the port is busy";
  // 0x11060042: the status monitor's box with alertres's text 1024 + 0x42.
  const auto calls = alertmon_test::FakeAlertboxCalls();
  ASSERT_EQ(calls.size(), before + 1);
  EXPECT_EQ(calls.back().call, "VorneMessageBox");
  EXPECT_EQ(calls.back().text,
            "The document could not be sent to the printer port. Check the cable and the printer, then print again.");

  // The port freed, the next tick prints the file.
  HANDLE release = OpenEvent(EVENT_MODIFY_STATE, FALSE, "RELEASE_PORT");
  ASSERT_NE(release, nullptr);
  SetEvent(release);
  CloseHandle(release);
  const auto ended = holder.Wait(60000);
  ASSERT_TRUE(ended && ended->exited && ended->exit_code == 0);
  lumaro::AdvanceRootClock(15000);
  Pump();
  EXPECT_EQ(Printed(), (std::vector<std::string>{"C:\\one.txt"}));
}

TEST_F(SheetRequestsTest, TheFreedPortIsSignalledAndARequestedToolboxCloses) {
  Printer(u"QX Desk", u"LPT1:");
  HANDLE freed = CreateEvent(nullptr, TRUE, FALSE, "FREE_LPT1");
  const UINT message = RegisterWindowMessage("TboxFreeIOMessage");
  ASSERT_GE(message, 0xC000u);
  struct Case {
    const char* what;
    std::u16string line;
    bool closes;
  } cases[] = {
      {"a toolbox started by default stays", u"-n37 -s201 -v", false},
      {"a toolbox started for an action closes", u"-n37 -s53", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetEvent(freed);
    ASSERT_TRUE(Start(c.line));
    Pump();
    HWND window = Window();
    PostMessage(window, message, 0, 0);
    Pump();
    EXPECT_EQ(WaitForSingleObject(freed, 0), WAIT_OBJECT_0);
    EXPECT_EQ(IsWindow(window) != FALSE, !c.closes);
    TearDown();
  }
  CloseHandle(freed);
}

TEST_F(SheetRequestsTest, AJobStatusStartWatchesTheJobOnItsPort) {
  Printer(u"QX Desk", u"LPT1:");
  Printer(u"QX Hall", u"LPT2:");
  ASSERT_TRUE(Start(u"-n37 -p\"lpt2:\" -f\"QX Hall\" -j12 -v"));
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), HIGH_PRIORITY_CLASS) << "job status mode";
  Pump();  // 1041, posted to the new toolbox itself
  carepanel::PrinterEntry* hall =
      carepanel::Toolbox().printers->FindByKey(carepanel::EntryKey::kFriendlyName, u"QX Hall", true);
  ASSERT_NE(hall, nullptr);
  ASSERT_NE(hall->Server(), nullptr);
  EXPECT_EQ(hall->Server()->Jobs(), std::vector<std::uint32_t>{12});
  EXPECT_EQ(carepanel::Toolbox().printers->Current(), hall);
  EXPECT_EQ(hall->Record().jobsWatched, 1u);
  SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
}

}  // namespace
}  // namespace carepanel_test
