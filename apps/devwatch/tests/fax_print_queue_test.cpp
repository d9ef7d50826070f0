// The fax print queue in the manager window of the test's process: jobs
// sent as command 5 land in the device INI, the scheduler's tick starts
// them, and their transfer's events (stand-in transfer calls, driven here)
// take them off and report their ends. The INI is read back with crudini.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/devwatch/tests/manager_window_fixture.h"
#include "apps/devwatch/tests/notify_target.h"
#include "platform/base/byte_order.h"
#include "platform/testing/shell_output.h"

namespace {

using devwatch::test::ManagerWindowTest;
using lumaro::test::ShellOutput;

const HWND kSession = HWND::FromValue(0x5150);

struct SeenPrint {
  int creates = 0, destroys = 0;
  WORD type = 0, events = 0;
  UINT message = 0;
  std::string path;
  VdiError create_result = 0;
};
SeenPrint seen;

VdiError Create(VdiClient, WORD type, HWND, UINT message, WORD events, HWND* session) {
  if (seen.create_result < 0) return seen.create_result;
  ++seen.creates;
  seen.type = type;
  seen.message = message;
  seen.events = events;
  *session = kSession;
  return 0;
}
VdiError CfgDownload(HWND, UpDnDownloadParms* parms) {
  seen.path = parms->path;
  return 0;
}
VdiError Trigger(HWND) { return 0; }
VdiError Destroy(HWND) {
  ++seen.destroys;
  return 0;
}

using devwatch::test::NotifyTarget;

constexpr UINT kNotifyMessage = 0x7123;
constexpr const char* kQueue = "Fax Print Queue";

class FaxPrintQueueTest : public ManagerWindowTest {
 protected:
  void BeforeWindow() override { InstallModel(); }
  void SetUp() override {
    ManagerWindowTest::SetUp();
    seen = SeenPrint{};
    window_->fax_print_queue()->SetTransferCalls({Create, nullptr, nullptr, Trigger, Destroy, nullptr, nullptr, CfgDownload});
    ASSERT_FALSE(window_->fax_print_queue()->ini().empty()) << "the device has its INI";
    ini_ = root_.HostPath(window_->fax_print_queue()->ini());
  }
  // A fax print job record (the scan job's layout), its extra data after it.
  std::vector<std::uint8_t> Job(const std::string& directory, const std::string& module = "faxdone1.dll",
                                const std::string& extra = "") {
    std::vector<std::uint8_t> b(660 + extra.size(), 0);
    lumaro::StoreLE32(&b[0], target_.hwnd().Value());
    lumaro::StoreLE32(&b[4], kNotifyMessage);
    lumaro::StoreLE16(&b[12], static_cast<WORD>(extra.size()));
    std::memcpy(&b[14], module.data(), module.size());
    std::memcpy(&b[294], "FaxDone", 7);
    std::memcpy(&b[344], directory.data(), directory.size());
    std::memcpy(&b[660], extra.data(), extra.size());
    return b;
  }
  void Add(const std::vector<std::uint8_t>& job) {
    ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdFaxPrint), const_cast<std::uint8_t*>(job.data()), 660), 1);
    Pump();
  }
  void Tick() { SendMessage(window_->hwnd(), WM_TIMER, devwatch::kSchedulerTimer, 0); }
  void Event(WPARAM event, LPARAM status = 0) {
    SendMessage(window_->hwnd(), devwatch::kMsgFaxPrintEvent, event, status);
    Pump();
  }
  // A job's whole print: first page, `pages` - 1 more, the end with `status`.
  void Print(int pages, LONG status = 0) {
    Event(devwatch::kEventFirstPage);
    for (int i = 1; i < pages; ++i) Event(devwatch::kEventAnotherPage);
    Event(devwatch::kEventEnd, status);
  }
  // The INI's value as crudini reads it; "(none)" when the key or section is missing.
  std::string Ini(const std::string& section, const std::string& key) {
    std::string out = ShellOutput("crudini --get '" + ini_ + "' '" + section + "' '" + key + "' 2>/dev/null || echo '(none)'");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  bool HasSection(const std::string& section) {
    return ShellOutput("crudini --get '" + ini_ + "' '" + section + "' >/dev/null 2>&1 && echo yes") == "yes\n";
  }
  void SetIni(const std::string& section, const std::string& key, const std::string& value) {
    ASSERT_EQ(ShellOutput("crudini --set '" + ini_ + "' '" + section + "' '" + key + "' '" + value + "' && echo ok"),
              "ok\n");
  }
  // What a completion module was last called with, from its log.
  std::string Called(const std::string& module, const std::string& key) {
    char windows[MAX_PATH] = "";
    GetWindowsDirectory(windows, sizeof windows);
    std::string log = root_.HostPath(std::string(windows) + "\\faxdone.ini");
    std::string out = ShellOutput("crudini --get '" + log + "' '" + module + "' '" + key + "' 2>/dev/null || echo '(none)'");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  std::string CallOf(const std::string& module) {
    return Called(module, "extra") + " " + Called(module, "length") + " " + Called(module, "pages") + " " +
           Called(module, "directory") + " " + Called(module, "status");
  }

  NotifyTarget target_;
  std::string ini_;
};

TEST_F(FaxPrintQueueTest, AnAddToAFreshIniIsJobOneWithItsKeys) {
  Add(Job("C:\\Faxes\\fax1", "faxdone1.dll", "\x0A\x0B\x0C"));
  EXPECT_EQ(Ini("Fax Print: 1", "FaxDirName"), "C:\\Faxes\\fax1");
  EXPECT_EQ(Ini("Fax Print: 1", "FaxDLLName"), "faxdone1.dll");
  EXPECT_EQ(Ini("Fax Print: 1", "FaxFuncName"), "FaxDone");
  EXPECT_EQ(Ini("Fax Print: 1", "FaxNotifyWnd"), std::to_string(target_.hwnd().Value()));
  EXPECT_EQ(Ini("Fax Print: 1", "FaxNotifyMsg"), std::to_string(kNotifyMessage));
  EXPECT_EQ(Ini("Fax Print: 1", "FaxExtraData"), "0A0B0C");
  EXPECT_EQ(Ini(kQueue, "NextNewID"), "2");

  Add(Job("C:\\Faxes\\fax2"));
  EXPECT_EQ(Ini("Fax Print: 2", "FaxDirName"), "C:\\Faxes\\fax2");
  EXPECT_EQ(Ini("Fax Print: 2", "FaxExtraData"), "(none)") << "no extra data, no key";
  EXPECT_EQ(Ini(kQueue, "NextNewID"), "3");
  EXPECT_EQ(seen.creates, 0) << "an add prints nothing before the tick";
}

TEST_F(FaxPrintQueueTest, JobsPrintOneAfterAnotherAndTheQueueResetsAfterTheLast) {
  Add(Job("C:\\Faxes\\fax1"));
  Add(Job("C:\\Faxes\\fax2"));
  Tick();
  ASSERT_EQ(seen.creates, 1);
  EXPECT_EQ(seen.type, 23);
  EXPECT_EQ(seen.message, devwatch::kMsgFaxPrintEvent);
  EXPECT_EQ(seen.events, 0x1765) << "0x765 and each page";
  EXPECT_EQ(seen.path, "C:\\Faxes\\fax1");
  EXPECT_TRUE(HasSection("Fax Print: 1")) << "waiting until its first page";

  Event(devwatch::kEventFirstPage);
  EXPECT_FALSE(HasSection("Fax Print: 1")) << "off the queue at the first page";
  EXPECT_EQ(Ini(kQueue, "NextPrtID"), "2");
  Event(devwatch::kEventAnotherPage);
  Event(devwatch::kEventEnd, 0);
  EXPECT_EQ(CallOf("faxdone1"), "null 0 2 C:\\Faxes\\fax1 0");
  ASSERT_EQ(NotifyTarget::posted().size(), 1u);
  EXPECT_EQ(NotifyTarget::posted()[0].msg, kNotifyMessage);
  EXPECT_EQ(NotifyTarget::posted()[0].wparam, 0u);
  EXPECT_EQ(NotifyTarget::posted()[0].lparam, 0);
  EXPECT_EQ(seen.destroys, 1);

  Tick();
  ASSERT_EQ(seen.creates, 2);
  EXPECT_EQ(seen.path, "C:\\Faxes\\fax2");
  Print(1);
  EXPECT_EQ(Ini(kQueue, "NextNewID"), "0");
  EXPECT_EQ(Ini(kQueue, "NextPrtID"), "0");
  Tick();
  EXPECT_EQ(seen.creates, 2) << "an empty queue prints nothing";

  Add(Job("C:\\Faxes\\fax3"));
  EXPECT_EQ(Ini("Fax Print: 1", "FaxDirName"), "C:\\Faxes\\fax3") << "numbered from 1 again";
  EXPECT_EQ(Ini(kQueue, "NextNewID"), "2");
}

TEST_F(FaxPrintQueueTest, PagesToldWithTheirNumbersAreCountedOnce) {
  struct Case {
    const char* what;
    std::vector<std::pair<WPARAM, LPARAM>> events;
    const char* pages;
  } cases[] = {
      {"the first page's number before the first-page event",
       {{devwatch::kEventAnotherPage, 1}, {devwatch::kEventFirstPage, 0}, {devwatch::kEventAnotherPage, 2}}, "2"},
      {"the first page's number after it", {{devwatch::kEventFirstPage, 0}, {devwatch::kEventAnotherPage, 1}}, "1"},
      {"three pages",
       {{devwatch::kEventFirstPage, 0}, {devwatch::kEventAnotherPage, 1}, {devwatch::kEventAnotherPage, 2},
        {devwatch::kEventAnotherPage, 3}},
       "3"},
  };
  for (const Case& c : cases) {
    Add(Job("C:\\Faxes\\fax1", "faxdone1.dll"));
    Tick();
    for (const auto& [event, value] : c.events) Event(event, value);
    Event(devwatch::kEventEnd, 0);
    EXPECT_EQ(Called("faxdone1", "pages"), c.pages) << c.what;
  }
}

TEST_F(FaxPrintQueueTest, AJobAddedWhileAnotherPrintsStartsAtTheFirstTickAfterItsEnd) {
  Add(Job("C:\\Faxes\\fax1"));
  Tick();
  Event(devwatch::kEventFirstPage);
  Add(Job("C:\\Faxes\\fax2"));
  Tick();
  Tick();
  EXPECT_EQ(seen.creates, 1) << "never during the running job";
  Event(devwatch::kEventEnd, 0);
  EXPECT_EQ(seen.creates, 1) << "not at the end itself";
  Tick();
  ASSERT_EQ(seen.creates, 2);
  EXPECT_EQ(seen.path, "C:\\Faxes\\fax2");
}

TEST_F(FaxPrintQueueTest, AJobWithoutItsDirectoryIsSkipped) {
  struct Case {
    const char* what;
    std::string directory;
  } cases[] = {{"missing", ""}, {"longer than 280 characters", "C:\\" + std::string(290, 'd')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen.creates = 0;
    Add(Job("C:\\Faxes\\first"));
    Add(Job("C:\\Faxes\\next"));
    // Job 1's directory as a person's edit of the INI leaves it.
    if (c.directory.empty())
      ASSERT_EQ(ShellOutput("crudini --del '" + ini_ + "' 'Fax Print: 1' FaxDirName && echo ok"), "ok\n");
    else
      SetIni("Fax Print: 1", "FaxDirName", c.directory);
    Tick();
    EXPECT_EQ(seen.creates, 0) << "the job is skipped, never cut";
    EXPECT_FALSE(HasSection("Fax Print: 1"));
    EXPECT_EQ(Ini(kQueue, "NextPrtID"), "2");
    Tick();
    ASSERT_EQ(seen.creates, 1);
    EXPECT_EQ(seen.path, "C:\\Faxes\\next");
    Print(1);
    EXPECT_EQ(Ini(kQueue, "NextNewID"), "0");
  }
}

TEST_F(FaxPrintQueueTest, AJobThatCannotStartStaysAndPrintsLater) {
  Add(Job("C:\\Faxes\\fax1"));
  seen.create_result = -1;
  Tick();
  Tick();
  EXPECT_EQ(seen.creates, 0);
  EXPECT_TRUE(HasSection("Fax Print: 1"));
  EXPECT_EQ(Ini(kQueue, "NextNewID"), "2");
  seen.create_result = 0;
  Tick();
  ASSERT_EQ(seen.creates, 1);
  EXPECT_EQ(seen.path, "C:\\Faxes\\fax1");
}

TEST_F(FaxPrintQueueTest, AnEndWithStatus1549LeavesTheIdsAsTheyWere) {
  Add(Job("C:\\Faxes\\fax1"));
  Add(Job("C:\\Faxes\\fax2"));
  Tick();
  Event(devwatch::kEventEnd, -1549);
  EXPECT_TRUE(HasSection("Fax Print: 1")) << "ended before its first page: still waiting";
  EXPECT_EQ(Ini(kQueue, "NextNewID"), "3");
  EXPECT_EQ(Ini(kQueue, "NextPrtID"), "(none)");
  EXPECT_EQ(Called("faxdone1", "status"), "-1549") << "the entry still hears of the end";
  Tick();
  ASSERT_EQ(seen.creates, 2);
  EXPECT_EQ(seen.path, "C:\\Faxes\\fax1") << "tried again";
}

// Jobs numbered past 10000 still print; only an empty queue resets the IDs.
TEST_F(FaxPrintQueueTest, JobsAroundTenThousandAllPrint) {
  SetIni(kQueue, "NextPrtID", "9999");
  SetIni(kQueue, "NextNewID", "10002");
  for (int id : {9999, 10000, 10001}) SetIni("Fax Print: " + std::to_string(id), "FaxDirName", "C:\\Faxes\\" + std::to_string(id));
  window_->fax_print_queue()->ReadIni();  // as at the program's start
  std::vector<std::string> printed;
  for (int i = 0; i < 4; ++i) {
    int before = seen.creates;
    Tick();
    if (seen.creates == before) break;
    printed.push_back(seen.path);
    Print(1);
  }
  EXPECT_EQ(printed, (std::vector<std::string>{"C:\\Faxes\\9999", "C:\\Faxes\\10000", "C:\\Faxes\\10001"}));
  EXPECT_EQ(Ini(kQueue, "NextNewID"), "0");
  EXPECT_EQ(Ini(kQueue, "NextPrtID"), "0");
}

TEST_F(FaxPrintQueueTest, BadIdsInTheIniReadAsZero) {
  struct Case {
    const char* what;
    const char* value;
  } cases[] = {{"not a number", "abc"}, {"negative", "-5"}, {"above 2^31 - 1", "2147483648"}, {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(ShellOutput("crudini --del '" + ini_ + "' 'Fax Print: 1' >/dev/null; echo ok"), "ok\n");
    SetIni(kQueue, "NextNewID", c.value);
    window_->fax_print_queue()->ReadIni();
    Add(Job("C:\\Faxes\\fax"));
    EXPECT_EQ(Ini("Fax Print: 1", "FaxDirName"), "C:\\Faxes\\fax") << "taken as 1";
    EXPECT_EQ(Ini(kQueue, "NextNewID"), "2");
  }
}

TEST_F(FaxPrintQueueTest, EachJobCallsItsOwnModuleAndOnlyFromTheProgramDirectory) {
  Add(Job("C:\\Faxes\\fax1", "faxdone1.dll"));
  Add(Job("C:\\Faxes\\fax2", "faxdone2.dll"));
  Add(Job("C:\\Faxes\\fax3", "..\\faxdone1.dll"));
  Tick();
  Print(1);
  Tick();
  Print(2);
  EXPECT_EQ(CallOf("faxdone1"), "null 0 1 C:\\Faxes\\fax1 0");
  EXPECT_EQ(CallOf("faxdone2"), "null 0 2 C:\\Faxes\\fax2 0") << "resolved for its own job";
  Tick();
  Print(3);
  EXPECT_EQ(Called("faxdone1", "calls"), "1") << "a module outside the program directory is not called";
  EXPECT_EQ(Ini(kQueue, "NextNewID"), "0") << "and the job still ends";
  EXPECT_EQ(NotifyTarget::posted().size(), 3u);
}

TEST_F(FaxPrintQueueTest, ANotificationWindowThatIsNotANumberOrNotLivePostsNothing) {
  for (const char* value : {"window", "4294967296", "123456"}) {
    SCOPED_TRACE(value);
    NotifyTarget::posted().clear();
    Add(Job("C:\\Faxes\\fax1"));
    SetIni("Fax Print: 1", "FaxNotifyWnd", value);
    Tick();
    Print(1);
    EXPECT_TRUE(NotifyTarget::posted().empty());
    EXPECT_EQ(Called("faxdone1", "directory"), "C:\\Faxes\\fax1");
  }
}

}  // namespace
