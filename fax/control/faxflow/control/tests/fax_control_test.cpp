// Fax control against the simulated device: one window in the system, its
// timer sending a queued page and logging it in "send.log", the status
// calls, a dead window's handle taken over.
#include <filesystem>

#include "fax/control/faxflow/control/control_window.h"
#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/faxflow/control/receive_notice.h"
#include "fax/control/faxflow/logs/device_merge.h"
#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxflow/control/tests/log_device_fixture.h"
#include "foundation/objbus/objbus.h"
#include "platform/testing/child_process.h"

namespace faxflow::test {
namespace {

class FaxControlTest : public LogDeviceTest {
 protected:
  // Fax control is stopped before the fixture takes down what it runs on. After a test that has
  // stopped it already, the call just returns -3, which is ignored.
  void TearDown() override {
    QXFCTerm();
    LogDeviceTest::TearDown();
  }
  static DWORD ControlWindow() { return Fctl()->control.window; }
  // Records of a log file, by its head.
  std::uint32_t LogRecords(const std::string& name) {
    Bytes head = ReadHostBytes(Host("C:\\FAXLOG\\" + name));
    return head.size() >= 24 ? lumaro::LoadLE32(head.data() + 20) : 0;
  }
};

// The second start must keep the first window, and a single stop is then enough: starts are not
// counted, so the second stop finds nothing to end.
TEST_F(FaxControlTest, OneFaxControlRunsAndStopsOnce) {
  ASSERT_EQ(QXFCInit({}, 0, 0), 0);
  DWORD first = ControlWindow();
  ASSERT_NE(first, 0u);
  HWND window = HWND::FromValue(first);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window)) << "never shown";
  EXPECT_EQ(FindWindow(kControlClass, kControlTitle), window);
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, 500);
  EXPECT_EQ(r.bottom - r.top, 300);
  EXPECT_EQ(QXFCInit({}, 0, 0), 0) << "a second start";
  EXPECT_EQ(ControlWindow(), first) << "makes no window";
  EXPECT_EQ(QXFCTerm(), 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(ControlWindow(), 0u);
  EXPECT_EQ(QXFCTerm(), kFaxControlNoWindow) << "stopped twice";
}

TEST_F(FaxControlTest, AHandleLeftByADeadFaxControlIsTakenOver) {
  Fctl()->control.window = 0x7FFF1234;  // no window: its process died
  // A send left halfway by the dead process. The start has to put the state back to ready as well
  // as replace the handle.
  Fctl()->send.state = SendState::kDialing;
  ASSERT_EQ(QXFCInit({}, 0, 0), 0);
  EXPECT_NE(ControlWindow(), 0x7FFF1234u);
  EXPECT_TRUE(IsWindow(HWND::FromValue(ControlWindow())));
  EXPECT_EQ(Fctl()->send.state, SendState::kReady);
}

TEST_F(FaxControlTest, TheTimerSendsAQueuedPageAndLogsIt) {
  // The number has 22 digits, two more than the send info holds, so the check below expects it cut
  // to its first 20.
  ASSERT_GT(SubmitPages("5550123456789012345678", 1), 0);
  Script("fax remote REMOTE-77");
  ASSERT_EQ(QXFCInit({}, 0, 0), 0);
  WORD state = 0;
  bool dialling = false;
  BYTE info[kFaxSendInfoSize];
  EXPECT_TRUE(PumpUntil([&] {
    // The info is copied once, when the send is first seen, since it can be asked for only while
    // the loop still runs.
    if (IsFaxJobInProgress(&state) && state == kFaxJobSending && !dialling) {
      dialling = true;
      GetFaxSendInfo(info);
    }
    return LogRecords("send.log") >= 1;
  }, 60000));
  EXPECT_TRUE(dialling) << "the send was seen in progress";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(info + 8), 20), "55501234567890123456");
  EXPECT_EQ(Queue("LOG").size(), 0u) << "taken into the log";
  Bytes log = ReadHostBytes(Host("C:\\FAXLOG\\send.log"));
  // The records start at 3072 and take 317 bytes each, so one record needs a file of at least 3389
  // bytes.
  ASSERT_GE(log.size(), 3072u + 317u);
  const std::uint8_t* e = log.data() + 3072;
  EXPECT_EQ(lumaro::LoadLE32(e), 5u) << "valid, from the queue";
  EXPECT_EQ(lumaro::LoadLE32(e + 12), 1001u) << "the device's job";
  EXPECT_EQ(lumaro::LoadLE32(e + 20), 2u) << "completed";
  EXPECT_EQ(Text(e + 32, 21), "REMOTE-77");
  IsFaxJobInProgress(&state);
  EXPECT_EQ(state, 0);
}

// The peer is started before the page is queued, so that it is already running when the send
// begins.
TEST_F(FaxControlTest, AnotherProcessSeesTheSendInProgress) {
  lumaro::test::ChildProcess peer(PROGRESS_PEER, {});
  ASSERT_GT(SubmitPages("5550123", 1), 0);
  ASSERT_EQ(QXFCInit({}, 0, 0), 0);
  std::optional<lumaro::test::ChildResult> seen;
  // Wait(0) only polls. A blocking wait would stop this process from pumping messages, the timer
  // would not run the send, and the peer would have nothing to see.
  PumpUntil([&] { return (seen = peer.Wait(0)).has_value(); }, 120000);
  ASSERT_TRUE(seen.has_value()) << "the peer still waits";
  EXPECT_EQ(seen->exit_code, 0) << seen->out;
  EXPECT_NE(seen->out.find("state 2 answer 2"), std::string::npos) << seen->out;
}

TEST_F(FaxControlTest, ANewReceivedCountOfZeroClosesAnOpenNotice) {
  ASSERT_EQ(QXFCInit({}, 0, 0), 0);
  HWND notice = OpenReceiveNotice(ReceiveNotice::kNotRetrieved);
  ASSERT_TRUE(IsWindow(notice));
  EXPECT_EQ(Fctl()->control.notice[0], notice.Value());
  ObjRegistration reg = ObjRegisterObject("FaxLogNewRecv", GetRegDefaultModelID(nullptr, 0));
  ObjSetValueInt(reg, 1, nullptr);
  // Pumps for the full 300 ms, giving the change to 1 time to arrive, so that the notice is still
  // open because of the value and not because the message is late.
  PumpUntil([] { return false; }, 300);
  EXPECT_TRUE(IsWindow(notice)) << "a non-zero value leaves it";
  ObjSetValueInt(reg, 0, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(notice); }));
  EXPECT_EQ(Fctl()->control.notice[0], 0u) << "its slot forgotten";
  ObjUnregisterObject(reg);
}

// Ten numbers fill the list, and every refused one must leave it as it was.
TEST_F(FaxControlTest, BlockedNumbersAreAddedToTheDevicesList) {
  JunkFaxList empty{};
  ASSERT_EQ(FCLogSetJunkFaxList(&empty), 0);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(FCLogAddToJunkFaxList(("555010" + std::to_string(i)).c_str()), 0) << i;
  struct Case {
    const char* what;
    std::string number;
    LONG expected;
  };
  // All rows run against the full list. The number listed already is answered as listed and not as
  // list full, so that check comes first; likewise the empty text and the 21 digits are refused
  // for themselves.
  const Case cases[] = {
      {"an eleventh", "5550200", kFCLogListFull},
      {"one listed already", "5550103", kFCLogListed},
      {"an empty text", "", kFCLogBadArgument},
      {"more than the device keeps", std::string(21, '7'), kFCLogBadArgument},
  };
  for (const Case& c : cases) EXPECT_EQ(FCLogAddToJunkFaxList(c.number.c_str()), c.expected) << c.what;
  JunkFaxList list{};
  ASSERT_EQ(FCLogGetJunkFaxList(&list), 0);
  ASSERT_EQ(list.header.count, 10);
  EXPECT_EQ(std::string(list.number[0]), "5550100");
  EXPECT_EQ(std::string(list.number[9]), "5550109");
}

}  // namespace
}  // namespace faxflow::test
