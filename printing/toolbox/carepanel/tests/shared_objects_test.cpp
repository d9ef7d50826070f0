// The status server's shared objects with another process of the root:
// "ActiveTask" by service state, "ActivePrintPage", and a cancel through
// "CancelActiveTasks" that deletes the oldest watched job in the spooler;
// 1044 posted by another process through printcore's own lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/print/winspool.h"
#include "platform/testing/child_process.h"
#include "platform/windows.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/service_requests.h"
#include "printing/toolbox/carepanel/shared_task_objects.h"
#include "printing/toolbox/carepanel/tests/toolbox_peer.h"
#include "printing/toolbox/carepanel/tests/status_server_fixture.h"

namespace carepanel {
namespace {

using carepanel_test::Deleting;
using carepanel_test::Peer;

// Pumps until `done` holds, at most about 20 s of real time.
template <class Done>
bool PumpUntil(Done done) {
  for (int i = 0; i < 2000 && !done(); ++i) {
    Pump();
    usleep(10000);
  }
  return done();
}

class SharedObjectsTest : public StatusServerTest {
 protected:
  void SetUp() override {
    StatusServerTest::SetUp();
    ASSERT_TRUE(StoreProductString(u"DefDevID", u"3"));
    MakeServer();
    ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
    Pump();
    ASSERT_NE(entry_.Record().activeTask, 0u) << "objbus loaded and the objects registered";
  }
  // The device queries of kind 19 (cancel the job in the device) since the calls were cleared.
  long CancelQueries() const {
    const auto& calls = printer_.encapsulator->calls;
    return std::count(calls.begin(), calls.end(), std::string("FindState19"));
  }
};

TEST_F(SharedObjectsTest, ActiveTaskFollowsTheServiceStateAndACancelDeletesTheOldestJob) {
  PrinterStatusRecord& record = entry_.Record();
  ASSERT_EQ(Peer({"set-int", "ActiveTask", "3", "1"}), "");  // a bit of another program
  ASSERT_EQ(Peer({"set-int", "ActivePrintPage", "3", "0"}), "");
  const struct {
    const char* what;
    std::uint32_t state;
    const char* task;
  } cases[] = {
      {"state 2: cleaning", 2, "33"},
      {"state 5: aligning", 5, "97"},
      {"state 3 leaves it", 3, "97"},
      {"state 0 clears the toolbox's bits", 0, "1"},
      {"state 1: printing", 1, "9"},
  };
  record.pageCounter = 4;
  for (const auto& c : cases) {
    ServiceWait(record, c.state);
    EXPECT_EQ(Peer({"read-int", "ActiveTask", "3"}), c.task) << c.what;
  }
  EXPECT_EQ(Peer({"read-int", "ActivePrintPage", "3"}), "4") << "published with states 0 and 1";

  // A watched job of this process; another program asks for the cancel.
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer, nullptr));
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"watched"), nullptr, const_cast<LPWSTR>(u"RAW")};
  DWORD job = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc));
  ASSERT_NE(job, 0u);
  server_->AddJob(job);
  record.jobsWatched = 1;
  printer_.encapsulator->calls.clear();
  ASSERT_EQ(Peer({"set-int", "CancelActiveTasks", "3", "3"}), "");
  ASSERT_TRUE(PumpUntil([&] { return server_->Jobs().empty(); }));
  // (The ink poll may query the levels meanwhile.)
  EXPECT_EQ(CancelQueries(), 1) << "printing: the device cancels";
  EXPECT_TRUE(Deleting(Peer({"job-status", "Desk", std::to_string(job)})));
  EXPECT_EQ(Peer({"printer-status", "Desk"}), "0") << "resumed";
  EXPECT_EQ(record.pageCounter, 1) << "reset, then the page counted";
  EndDocPrinter(printer);
  ClosePrinter(printer);

  // Bit 0 clear: the job list loses its oldest all the same, the device is not asked.
  server_->AddJob(job + 100);
  printer_.encapsulator->calls.clear();
  ASSERT_EQ(Peer({"set-int", "CancelActiveTasks", "3", "2"}), "");
  ASSERT_TRUE(PumpUntil([&] { return server_->Jobs().empty(); }));
  EXPECT_EQ(CancelQueries(), 0);

  // The object lives while a registration holds it: the test keeps one.
  HMODULE objbus = LoadLibrary("objbus.dll");
  ASSERT_TRUE(objbus);
  auto registerObject = reinterpret_cast<DWORD (*)(LPCSTR, DWORD)>(GetProcAddress(objbus, "ObjRegisterObject"));
  auto getValue = reinterpret_cast<int (*)(DWORD, WORD*, LPVOID, DWORD)>(GetProcAddress(objbus, "ObjGetValue"));
  ASSERT_TRUE(registerObject && getValue);
  DWORD task = registerObject("ActiveTask", 3);
  server_.reset();
  std::int32_t value = -1;
  WORD type = 0;
  getValue(task, &type, &value, sizeof value);
  EXPECT_EQ(value, 1) << "the server's end clears its bits";
  FreeLibrary(objbus);
}

TEST_F(SharedObjectsTest, APageStartedInAnotherProcessReachesThePublishedWindow) {
  const std::u16string key = server_->PublishedKey();
  ASSERT_FALSE(key.empty());
  std::string deviceId(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(key.find(u',')));
  std::string window = Peer({"post-page", "Desk", "LPT1:", deviceId, "3"});
  EXPECT_EQ(window, std::to_string(server_->Window().Value()));
  ASSERT_TRUE(PumpUntil([&] { return entry_.Record().pageCounter == 3; }));
  EXPECT_EQ(entry_.Record().deviceState.inJob, 1u);
  server_.reset();
  EXPECT_EQ(Peer({"post-page", "Desk", "LPT1:", deviceId, "4"}), "0") << "no window once the server is gone";
  // The machine-wide store read by another program: the key (with its
  // colons and semicolons) holds 0.
  std::string ini;
  for (const auto& file : std::filesystem::recursive_directory_iterator(root_.HostPath("C:\\")))
    if (file.path().filename() == "inkdrv.INI") ini = file.path().string();
  ASSERT_FALSE(ini.empty());
  const char* script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(delimiters=('=',),strict=False,interpolation=None)\n"
      "c.optionxform=str\n"
      "c.read(sys.argv[1])\n"
      "print(c['Common'][sys.argv[2]])\n";
  auto read = lumaro::test::ChildProcess("/usr/bin/python3", {"-c", script, ini, std::string(key.begin(), key.end())})
                  .Wait(30000);
  ASSERT_TRUE(read && read->exited);
  EXPECT_EQ(read->out, "0\n") << read->err;
}

}  // namespace
}  // namespace carepanel
