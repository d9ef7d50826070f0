// The device's own fax log merged by fax control against the simulated
// device, which logs each send and reception itself: a fax sent from the PC
// stays one entry in "send.log", completed by the device's record once the
// device signals the change (object 21, bit value 2); a fax the device sent
// on its own shows up too. "device.log" is judged by Python's struct.
#include "fax/control/faxflow/control/fax_control.h"
#include "fax/control/faxflow/control/tests/log_device_fixture.h"
#include "fax/control/faxflow/logs/log_entry.h"

namespace faxflow::test {
namespace {

class HistoryClientTest : public LogDeviceTest {
 protected:
  void SetUp() override {
    LogDeviceTest::SetUp();
    SetDeviceLogSource(nullptr);  // the device's own list
    ForgetDeviceLogSnapshot();
    Script("fax log clear");
  }
  void TearDown() override {
    QXFCTerm();
    LogDeviceTest::TearDown();
  }
  // "device.log" read by Python: count, then (direction, status, job, remote) per entry.
  std::string DeviceLogByPython() {
    return Shell("python3 -c \"import struct,sys; b=open(sys.argv[1],'rb').read(); n=struct.unpack_from('<h',b,2)[0]\n"
                 "assert len(b)==6+66*n, len(b)\n"
                 "print(n)\n"
                 "for i in range(n):\n"
                 "  e=b[6+66*i:72+66*i]; d,s=struct.unpack_from('<Bh',e,10); seq,job=struct.unpack_from('<II',e,44)\n"
                 "  print(d,s,job,e[21:44].split(b'\\\\0')[0].decode())\" " +
                 Host("C:\\FAXLOG\\device.log"));
  }
};

TEST_F(HistoryClientTest, APcSentFaxIsCompletedByTheDevicesRecordAndADeviceOnlyFaxIsLogged) {
  ASSERT_GT(SubmitPages("5550123", 1), 0);
  ASSERT_EQ(QXFCInit({}, 0, 0), 0);
  // Sent, harvested from the queue, then merged on the device's signal.
  ASSERT_TRUE(PumpUntil([&] {
    std::vector<FCLogEntry> sent = Log("send.log");
    return sent.size() == 1 && (sent[0].flags & kFCLogMerged);
  }, 120000)) << "the send merged with the device's record";
  std::vector<FCLogEntry> sent = Log("send.log");
  EXPECT_EQ(+sent[0].flags, kFCLogValid | kFCLogMerged | kFCLogFromQueue);
  EXPECT_EQ(+sent[0].job_number, 1001u);
  EXPECT_EQ(+sent[0].status, 2) << "completed, by the device";
  EXPECT_EQ(+sent[0].device_sequence, 1);
  EXPECT_EQ(std::string(sent[0].name), "Ada") << "the PC's texts stay";
  // A fax the device sent by itself.
  Script("fax log sent 5550999");
  ASSERT_TRUE(PumpUntil([&] { return Log("send.log").size() == 2; }, 120000)) << "the device's own send";
  sent = Log("send.log");
  EXPECT_EQ(+sent[1].flags, kFCLogValid) << "from the device only";
  EXPECT_EQ(std::string(sent[1].fax_number), "5550999");
  EXPECT_EQ(+sent[1].device_sequence, 2);
  EXPECT_EQ(Log("send.log").size(), 2u) << "the PC's send is still one entry";
  EXPECT_EQ(DeviceLogByPython(), "2\n1 1 1001 5550123\n1 1 1002 5550999\n");
  // The merges leave the machines able to send again.
  ASSERT_GT(Submit("5550124", {Record(2, 1, "C:\\FAXIMG\\S0000001.1")}, 1), 0);
  EXPECT_TRUE(PumpUntil([&] { return Log("send.log").size() == 3; }, 120000)) << "a send after the merges";
}

}  // namespace
}  // namespace faxflow::test
