// A received fax uploaded again from the simulated device's memory, as the
// fax log program asks for it: a fax rung in is taken into "recv.log", then
// the device sends the pages it kept of that job into a new receive
// directory, which the entry then names. The page is judged by pcxtoppm.
#include <filesystem>

#include "fax/control/faxflow/control/tests/log_device_fixture.h"
#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxflow/logs/harvest.h"
#include "fax/control/faxflow/logs/log_entry.h"

namespace faxflow::test {
namespace {

constexpr UINT kUploadMessage = WM_USER + 77;

// The caller's window: each transfer notification goes to the upload's
// message call, whose last result other than 0 is kept.
struct UploadWindow {
  // Static because the window procedure has no object to reach them through. SetUp must set the
  // client before an upload starts, as Proc hands it to each message call.
  static inline FCLogClient* client = nullptr;
  static inline LONG ended = 0;
  static inline int notes = 0;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == kUploadMessage) {
      ++notes;
      LONG r = FCLogDevFaxVDIMsg(client, static_cast<DWORD>(wparam), static_cast<LONG>(lparam));
      // A result of 0 means the transfer goes on and must not wipe out a final result already
      // kept, which UploadToEnd waits for.
      if (r != 0) ended = r;
      return 0;
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
};

class DeviceUploadTest : public LogDeviceTest {
 protected:
  // Prepares what the device will receive: a page of 1728 by 80 is drawn, coded by pbmtog3 and
  // given to the device as its next incoming fax. Then come the window for the notifications and
  // the log client that the uploads use.
  void SetUp() override {
    LogDeviceTest::SetUp();
    std::string pbm = Host("C:\\page.pbm"), mh = Host("C:\\page.mh");
    WritePage(pbm, 1728, 80);
    ASSERT_EQ(std::system(("pbmtog3 " + pbm + " > " + mh + " 2>/dev/null").c_str()), 0);
    Script("fax receive 2 1 1728 80 200 200 " + mh);
    WNDCLASS wc{};
    wc.lpfnWndProc = UploadWindow::Proc;
    wc.lpszClassName = "upload test window";
    RegisterClass(&wc);
    window_ = CreateWindow("upload test window", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(FCLogRegister(&client_), 0);
    UploadWindow::client = client_;
    // The value outlives a test, so the result of an earlier one is cleared.
    UploadWindow::ended = 0;
  }
  void TearDown() override {
    FCLogUnregister(client_);
    DestroyWindow(window_);
    LogDeviceTest::TearDown();
  }
  // A fax rung in with the machines running, taken into "recv.log": its entry.
  FCLogEntry Received(const std::string& station) {
    StartHost();
    Script("fax ring " + station);
    // EXPECT rather than ASSERT, because the ASSERT macros need a function that returns void.
    EXPECT_TRUE(PumpUntil([&] { return LogHas(1); })) << "nothing received";
    ReadHarvestSwitch();
    SetLogRefresh();
    EXPECT_EQ(LogTimerTick(), 0);
    // Zeroed, so a failed reception returns an empty entry and not stray memory.
    FCLogEntry entries[4]{};
    WORD count = 0;
    FCLogReset(client_, kFCLogViewReceived, 0, 1);
    FCLogGetEntries(client_, kFCLogViewReceived, entries, 4, &count);
    EXPECT_EQ(count, 1);
    return entries[0];
  }
  // Returns the start's own error at once, or else the result that ended the transfer. A 0 means
  // that nothing ended it within 60 seconds.
  LONG UploadToEnd(LONG record) {
    // Cleared before the start; a result left by an earlier upload would end the wait immediately.
    UploadWindow::ended = 0;
    if (LONG got = FCLogDevFaxStartUpload(client_, kFCLogViewReceived, window_, kUploadMessage, record); got != 0)
      return got;
    PumpUntil([] { return UploadWindow::ended != 0; }, 60000);
    return UploadWindow::ended;
  }
  // Reads the entry afresh by its record number, so the tests see what the log holds now and not
  // the copy that Received returned.
  FCLogEntry Entry(LONG record) {
    FCLogEntry e{};
    EXPECT_EQ(FCLogGetSpecificEntry(client_, kFCLogViewReceived, &e, record), 0);
    return e;
  }
  FCLogClient* client_ = nullptr;
  HWND window_{};
};

TEST_F(DeviceUploadTest, AReceivedFaxComesAgainFromTheDevicesMemoryIntoANewDirectoryTheEntryNames) {
  FCLogEntry received = Received("ACME-FAX");
  ASSERT_EQ(+received.job_number, 1001u);
  ASSERT_EQ(std::string(received.image_name), "R0000001");
  // The pages the PC lost (kept aside to compare).
  std::filesystem::rename(Host("C:\\FAXIMG\\R0000001"), Host("C:\\FIRST"));
  ASSERT_EQ(UploadToEnd(received.record_number), kFCLogUploadDone);
  EXPECT_GT(UploadWindow::notes, 0);
  FCLogEntry now = Entry(received.record_number);
  std::string directory = now.image_name;
  EXPECT_EQ(+now.image_count, 1);
  EXPECT_EQ(+now.image_type, 1u);
  EXPECT_EQ(directory.substr(0, 1), "R") << directory;
  EXPECT_NE(directory, "R0000001");
  std::string page = Host("C:\\FAXIMG\\" + directory + "\\CL4PG001.pcx");
  ASSERT_TRUE(std::filesystem::exists(page)) << directory;
  std::string first = Host("C:\\FIRST\\CL4PG001.pcx");
  EXPECT_EQ(Shell("pcxtoppm " + page + " 2>/dev/null | pnmfile"), "stdin:\tPPM raw, 1728 by 80  maxval 255\n");
  std::string again = Host("C:\\again.ppm");
  // cmp prints nothing when its inputs are equal, and echo runs only if cmp succeeds, so the one
  // line "same" proves that both pages decode to identical pixels.
  EXPECT_EQ(Shell("pcxtoppm " + page + " > " + again + " && pcxtoppm " + first + " | cmp - " + again + " && echo same"),
            "same\n")
      << "the page the reception brought";
  EXPECT_EQ(Script("get 1.1.6.3.1.2"), "1001") << "object 71: the job";
}

// The closing notifications are made up and passed straight to the message call, to reach endings
// the device would not give by itself. The cases share one client, so each also shows that a
// failed upload does not block the next.
TEST_F(DeviceUploadTest, UploadsThatCannotEndWellLeaveTheEntryAsItWas) {
  FCLogEntry received = Received("ACME-FAX");
  struct Case {
    const char* what;
    DWORD kind;
    LONG value;
    LONG expected;
  } cases[] = {
      {"the transfer ends without a status", UDN_DISCONNECTED, 0, kFCLogUploadNoStatus},
      {"the device's stop key", UDN_END_OF_DATA, -1905, kFCLogUploadStopped},
      {"another failure", UDN_END_OF_DATA, -1920, kFCLogDeviceFailed},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(FCLogDevFaxStartUpload(client_, kFCLogViewReceived, window_, kUploadMessage, received.record_number), 0)
        << c.what;
    EXPECT_EQ(FCLogDevFaxStartUpload(client_, kFCLogViewReceived, window_, kUploadMessage, received.record_number),
              kFCLogUploading)
        << c.what << ": a second upload";
    EXPECT_EQ(FCLogDevFaxVDIMsg(client_, UDN_NEW_PAGE, 0), 0) << c.what << ": other kinds go on";
    EXPECT_EQ(FCLogDevFaxVDIMsg(client_, c.kind, c.value), c.expected) << c.what;
    // A cancel is refused when no upload is held, which shows that the failure itself has already
    // released it.
    EXPECT_EQ(FCLogDevFaxCancelUpload(client_), kFCLogBadArgument) << c.what << ": ended";
    // The condition is never true, so this pumps messages for the full 300 ms before the entry is
    // read.
    PumpUntil([] { return false; }, 300);  // the destroyed transfer's notes are dropped as left over
    EXPECT_EQ(std::string(Entry(received.record_number).image_name), "R0000001") << c.what;
  }
  // A started upload cancelled.
  ASSERT_EQ(FCLogDevFaxStartUpload(client_, kFCLogViewReceived, window_, kUploadMessage, received.record_number), 0);
  EXPECT_EQ(FCLogDevFaxCancelUpload(client_), 0);
  EXPECT_EQ(FCLogDevFaxCancelUpload(client_), kFCLogBadArgument);
}

// The start itself succeeds although the job is gone; the refusal arrives later as a notification,
// with the same result as the stop key.
TEST_F(DeviceUploadTest, AJobTheDeviceDoesNotKeepEndsAtItsStopKey) {
  FCLogEntry received = Received("ACME-FAX");
  Script("fax clear");  // the device forgets what it kept
  EXPECT_EQ(UploadToEnd(received.record_number), kFCLogUploadStopped);
  EXPECT_EQ(std::string(Entry(received.record_number).image_name), "R0000001");
}

// Each row spoils one argument. No fax is received in this test, so record 1 is not in the log
// either, and the errors of the first three rows show that client, view and window are checked
// before the record is looked up.
TEST_F(DeviceUploadTest, BadAsks) {
  struct Case {
    const char* what;
    bool client;
    WORD view;
    bool window;
    LONG record;
    LONG expected;
  } cases[] = {
      {"no client", false, kFCLogViewReceived, true, 1, kFCLogNoClient},
      {"the sent view", true, kFCLogViewSent, true, 1, kFCLogBadArgument},
      {"no window", true, kFCLogViewReceived, false, 1, kFCLogBadArgument},
      {"a record not in the log", true, kFCLogViewReceived, true, 99, kFCLogNotFound},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FCLogDevFaxStartUpload(c.client ? client_ : nullptr, c.view, c.window ? window_ : HWND{},
                                     kUploadMessage, c.record),
              c.expected)
        << c.what;
  EXPECT_EQ(FCLogDevFaxVDIMsg(nullptr, UDN_END_OF_DATA, 0), kFCLogNoClient);
  EXPECT_EQ(FCLogDevFaxCancelUpload(nullptr), kFCLogNoClient);
  EXPECT_EQ(FCLogDevFaxCancelUpload(client_), kFCLogBadArgument) << "no upload";
}

}  // namespace
}  // namespace faxflow::test
