// The tick's harvest: finished sends and receptions of the PC fax queue
// into "send.log" and "recv.log", judged by the Python reader, entries the
// device's log made first completed, unreadable entries passed by.
#include <filesystem>

#include "fax/control/faxflow/logs/device_merge.h"
#include "fax/control/faxflow/logs/harvest.h"
#include "fax/control/faxflow/logs/tests/log_judge.h"
#include "foundation/objbus/objbus.h"

namespace faxflow::test {
namespace {

using pcfaxcore::test::Date;
using pcfaxcore::test::Time;

class HarvestTest : public LogTest {
 protected:
  void SetUp() override {
    LogTest::SetUp();
    ReadHarvestSwitch();
    SetLogRefresh();
  }
  // A task for `number` sent with `result` as device job `job`.
  void Sent(const std::string& number, DWORD job, LONG result, const std::string& pages = "S0000001") {
    WriteText("C:\\FAXIMG\\" + pages + "\\CL2PG001.pcx", "page");
    Bytes record = Record(2, "C:\\FAXIMG\\" + pages + ".1");
    LONG h = QXCASSubmitATaskEx(number.c_str(), "Ada", 1, 1, 0, 0, 0, 1, record.data(), 1);
    ASSERT_GT(h, 0);
    ASSERT_EQ(Pick(), h);
    ASSERT_EQ(Send_Finished(static_cast<DWORD>(h), job, result, 75), 0);
  }
  void Received(DWORD job, const std::string& station) {
    char temp[MAX_PATH];
    ASSERT_EQ(Receive_FileName(temp), 1);
    WriteText(temp, "received pages");
    ASSERT_EQ(Receive_Done(job, nullptr, 0, 3, 0, 2, 0, Time(8, 0, 2), Date(2001, 2, 27), 65, station.c_str(), 0), 1);
  }
  LONG ObjectValue(const char* name) {
    ObjRegistration reg = ObjRegisterObject(name, GetRegDefaultModelID(nullptr, 0));
    WORD type = 0;
    LONG value = -99;
    ObjGetValue(reg, &type, &value, sizeof value);
    ObjUnregisterObject(reg);
    return value;
  }
};

TEST_F(HarvestTest, FinishedSendsAndReceptionsGoIntoTheirLogs) {
  Sent("5550101", 1201, 0);
  Sent("5550102", 1202, 133, "S0000002");
  Received(901, "REMOTE ID");
  ASSERT_EQ(LogTimerTick(), 0);
  std::string sent = Dump("send.log");
  EXPECT_EQ(HeadFields(sent)[6], "2") << sent;
  EXPECT_NE(sent.find("\nrec 5 1 1201 2 1 |5550101|Ada|S0000001.1 1 -1 0 1\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("\nrec 5 2 1202 10 1 |5550102|Ada|S0000002.1 1 -1 0 1\n"), std::string::npos)
      << "a busy line: " << sent;
  std::string received = Dump("recv.log");
  EXPECT_EQ(HeadFields(received)[6], "1") << received;
  EXPECT_NE(received.find("\nrec 5 1 901 2 2 REMOTE ID|"), std::string::npos) << received;
  EXPECT_TRUE(Handles(kCasLogQueue).empty());
  EXPECT_TRUE(Handles(kCasReceiveQueue).empty());
  EXPECT_EQ(ObjectValue("FaxLogNewRecv"), 1);
  // Nothing new: the next tick logs nothing again.
  ASSERT_EQ(LogTimerTick(), 0);
  EXPECT_EQ(HeadFields(Dump("send.log"))[6], "2");
  EXPECT_EQ(HeadFields(Dump("recv.log"))[6], "1");
}

TEST_F(HarvestTest, EntriesItCannotReadStayAndTheRestAreLogged) {
  Sent("5550101", 1201, 0);
  Sent("5550102", 1202, 0, "S0000002");
  Sent("5550103", 1203, 0, "S0000003");
  std::vector<WORD> handles = Handles(kCasLogQueue);
  ASSERT_EQ(handles.size(), 3u);
  // The first one's control file made unreadable, the second one's event
  // type made a reception's.
  char name[16];
  std::snprintf(name, sizeof name, "%04X0000.LOG", handles[0]);
  WriteHost(QueueHost(name), Bytes(20, 0));
  std::snprintf(name, sizeof name, "%04X0000.LOG", handles[1]);
  Bytes second = ReadQueueFile(name);
  ASSERT_GT(second.size(), 0u);
  second[0] = 1;
  WriteHost(QueueHost(name), second);
  ASSERT_EQ(LogTimerTick(), 0);
  std::string sent = Dump("send.log");
  EXPECT_EQ(HeadFields(sent)[6], "1") << sent;
  EXPECT_NE(sent.find("|5550103|"), std::string::npos) << sent;
  EXPECT_EQ(Handles(kCasLogQueue), (std::vector<WORD>{handles[0], handles[1]}));
}

TEST_F(HarvestTest, AnEntryTheDeviceLoggedFirstIsCompleted) {
  struct Case {
    const char* what;
    LONG device_status;
    const char* expected;  // the record as the judge lists it
    bool pages_kept;
  };
  const Case cases[] = {
      {"completed", 2, "rec 7 1 1001 2 1 ST1|5550101|Ada|S0000001.1 1 -1 0 1", true},
      {"a blocked number", 16, "rec 7 1 1001 16 1 ST1|5550101|Ada| 0 -1 0 1", false},
  };
  for (const Case& c : cases) {
    // Record 1, job 1001, as the device merge writes it: valid and merged.
    WriteLog("send.log", "1:3:");
    Bytes bytes = ReadHost(LogHost("send.log"));
    lumaro::StoreLE32(bytes.data() + 3072 + 20, static_cast<std::uint32_t>(c.device_status));
    std::memset(bytes.data() + 3072 + 32, 0, 21);
    lumaro::StoreLE32(bytes.data() + 3072 + 32, 0x00315453);  // "ST1"
    WriteHost(LogHost("send.log"), bytes);
    Sent("5550101", 1001, 0);
    SetLogRefresh();
    ASSERT_EQ(LogTimerTick(), 0) << c.what;
    std::string sent = Dump("send.log");
    EXPECT_EQ(HeadFields(sent)[6], "1") << c.what << ": " << sent;
    EXPECT_NE(sent.find(std::string("\n") + c.expected + "\n"), std::string::npos) << c.what << ": " << sent;
    EXPECT_EQ(std::filesystem::exists(Host("C:\\FAXIMG\\S0000001")), c.pages_kept) << c.what;
  }
}

TEST_F(HarvestTest, ASentFaxLoggedFromTheQueueIsAppendedAgainForAReusedJob) {
  Sent("5550101", 1201, 0);
  ASSERT_EQ(LogTimerTick(), 0);
  Sent("5550109", 1201, 0, "S0000009");
  ASSERT_EQ(LogTimerTick(), 0);
  std::string sent = Dump("send.log");
  EXPECT_EQ(HeadFields(sent)[6], "2") << "flag 4: the first entry is another fax's " << sent;
}

TEST_F(HarvestTest, WithCasFlagSetTheQueueIsLeftAlone) {
  SetRegInteger(kRegModelEnv, 0, "CASFlag", 1);
  ReadHarvestSwitch();
  Sent("5550101", 1201, 0);
  Received(901, "REMOTE ID");
  ASSERT_EQ(LogTimerTick(), 0);
  EXPECT_EQ(Handles(kCasLogQueue).size(), 2u) << "the send and the reception's twin";
  EXPECT_EQ(Handles(kCasReceiveQueue).size(), 1u);
  SetRegInteger(kRegModelEnv, 0, "CASFlag", -1);
  ReadHarvestSwitch();
  SetLogRefresh();
  ASSERT_EQ(LogTimerTick(), 0);
  EXPECT_TRUE(Handles(kCasLogQueue).empty());
}

// The device list's upload pumps messages, so that fax control's timer may
// tick again while a tick runs (here the list's source stands in for the
// upload, with a send finished just before the timer's message): the inner
// tick returns at once, and the running tick repeats its work once for it.
class NestedTickTest : public HarvestTest {
 protected:
  void TearDown() override {
    SetDeviceLogSource(nullptr);
    HarvestTest::TearDown();
  }
  static inline NestedTickTest* running = nullptr;
  static inline LONG nested_result = 99;
  static inline int nested = 0;
  static LONG TickingSource(std::vector<std::uint8_t>& block) {
    block.assign(6, 0);
    if (nested++ == 0 && running) {
      running->Sent("5550199", 1299, 0, "S0000009");
      nested_result = LogTimerTick();
    }
    return 0;
  }
};

TEST_F(NestedTickTest, ATickDuringATickMakesTheRunningTickRepeatOnce) {
  SetDeviceLogSource(TickingSource);
  running = this;
  ASSERT_EQ(LogTimerTick(), 0);
  running = nullptr;
  EXPECT_EQ(nested, 1) << "the device's list was fetched once: the repeat asks no merge";
  EXPECT_EQ(nested_result, 0) << "the inner tick returns at once";
  std::string sent = Dump("send.log");
  EXPECT_NE(sent.find(" 1299 "), std::string::npos) << "taken by the repeat, within the same call: " << sent;
  EXPECT_TRUE(Handles(kCasLogQueue).empty());
}

}  // namespace
}  // namespace faxflow::test
