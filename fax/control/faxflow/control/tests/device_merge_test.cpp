// The device log merge of lists handed in as the device's, with the logs
// and "device.log" read back as stored; the PC's sends through the device.
#include "fax/control/faxflow/logs/device_log.h"
#include "fax/control/faxflow/logs/device_merge.h"
#include "fax/control/faxflow/logs/log_entry.h"
#include "fax/control/faxflow/logs/harvest.h"
#include "fax/control/faxflow/control/tests/log_device_fixture.h"

namespace faxflow::test {
namespace {

// One fax as the simulated list gives it. Direction 1 ends up in "send.log" and 2 in "recv.log"; a
// direction of 3 or a job of 0 keeps the entry out of both.
struct DeviceFax {
  DWORD time;
  std::uint8_t direction;
  SHORT status;
  std::string remote;
  DWORD sequence;
  DWORD job;
};

// Builds the block the merge parses: a head of 6 bytes with the count at offset 2, then 66 bytes
// for each fax, so four faxes make 6 + 264 = 270 bytes. The head's other bytes stay 0 here; the
// test that goes through the device fills them in itself.
Bytes DeviceList(const std::vector<DeviceFax>& faxes) {
  Bytes out(6, 0);
  lumaro::StoreLE16(out.data() + 2, static_cast<std::uint16_t>(faxes.size()));
  for (const DeviceFax& f : faxes) {
    Bytes e(66, 0);
    lumaro::StoreLE32(e.data() + 2, f.time);
    lumaro::StoreLE32(e.data() + 6, 42);
    e[10] = f.direction;
    lumaro::StoreLE16(e.data() + 11, static_cast<std::uint16_t>(f.status));
    e[13] = 2;
    // At most 22 bytes are copied from offset 21, so byte 43 stays 0 and ends the text before the
    // sequence number at 44.
    std::memcpy(e.data() + 21, f.remote.data(), std::min<std::size_t>(f.remote.size(), 22));
    lumaro::StoreLE32(e.data() + 44, f.sequence);
    lumaro::StoreLE32(e.data() + 48, f.job);
    out.insert(out.end(), e.begin(), e.end());
  }
  return out;
}

class DeviceMergeTest : public LogDeviceTest {
 protected:
  void SetUp() override {
    LogDeviceTest::SetUp();
    // Done for each test, since the tests share one process and a merge must not be judged against
    // a list that an earlier test handed in.
    ForgetDeviceLogSnapshot();
  }
  // The device's list as the merge fetches it.
  static void DeviceHas(const std::vector<DeviceFax>& faxes) { DeviceBlock(DeviceList(faxes)); }
  // The source captures nothing and reads the static block when it is called, so a later call of
  // this method changes what the next merge gets.
  static void DeviceBlock(const Bytes& block) {
    device_block = block;
    SetDeviceLogSource([](std::vector<std::uint8_t>& out) -> LONG {
      out = device_block;
      return 0;
    });
  }
  static inline Bytes device_block;
};

// Four faxes go in and just two are logged, one in each direction, yet "device.log" keeps all
// four. The second merge of the same list must add no entry.
TEST_F(DeviceMergeTest, TheFirstMergeLogsEveryValidDeviceFax) {
  DeviceHas({{900000000, 1, 1, "5550101", 7, 2001},
             {900000100, 2, 15, "ACME SALES", 8, 2002},
             {900000200, 2, 1, "5550199", 9, 0},  // no job: not valid
             {900000300, 3, 1, "5550199", 10, 2003}});
  ASSERT_EQ(MergeDeviceLog(), 0);
  std::vector<FCLogEntry> sent = Log("send.log"), received = Log("recv.log");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(+sent[0].flags, kFCLogValid);
  EXPECT_EQ(+sent[0].job_number, 2001u);
  EXPECT_EQ(+sent[0].status, 2);
  EXPECT_EQ(+sent[0].time, 900000000u) << "the zone is UTC";
  EXPECT_EQ(+sent[0].device_sequence, 7);
  EXPECT_EQ(std::string(sent[0].fax_number), "5550101");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(+received[0].status, 16) << "a blocked sender";
  EXPECT_EQ(std::string(received[0].name), "ACME SALES");
  EXPECT_EQ(std::string(received[0].station), "ACME SALES");
  EXPECT_EQ(ReadHostBytes(Host("C:\\FAXLOG\\device.log")).size(), 6u + 66u * 4u);
  ASSERT_EQ(MergeDeviceLog(), 0) << "again, nothing new";
  EXPECT_EQ(Log("send.log").size(), 1u);
}

// Follows one entry through its stages. The queue's entry is matched by job number although its
// time differs from the device's, and is completed in place. Once it is merged, the same job with
// another time, 900099999 against 900000000, makes a second entry.
TEST_F(DeviceMergeTest, AFaxSentFromThePcStaysOneEntryCompletedByTheDevice) {
  // Logged from the queue first (job 1001, flags valid and from the queue).
  ASSERT_GT(SubmitPages("5550123", 1), 0);
  StartHost();
  ASSERT_TRUE(TickUntil([&] { return LogHas(1); }));
  host_.reset();
  ReadHarvestSwitch();
  SetLogRefresh();
  // An empty list keeps device records out of this tick, so the flags checked below come from the
  // queue alone.
  DeviceHas({});
  ASSERT_EQ(LogTimerTick(), 0);
  std::vector<FCLogEntry> sent = Log("send.log");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(+sent[0].flags, kFCLogValid | kFCLogFromQueue);
  DWORD job = sent[0].job_number;
  DeviceHas({{900000000, 1, 4, "5550123", 3, job}});
  ASSERT_EQ(MergeDeviceLog(), 0);
  sent = Log("send.log");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(+sent[0].flags, kFCLogValid | kFCLogFromQueue | kFCLogMerged);
  EXPECT_EQ(+sent[0].status, 10) << "the device's status: busy";
  EXPECT_EQ(+sent[0].time, 900000000u);
  EXPECT_EQ(std::string(sent[0].name), "Ada") << "the PC's texts stay";
  // Gone from the device: the entry stays, its sequence unknown.
  DeviceHas({});
  ASSERT_EQ(MergeDeviceLog(), 0);
  sent = Log("send.log");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(+sent[0].device_sequence, -1);
  // The job number used again with another time: a fax of its own.
  DeviceHas({{900099999, 1, 1, "5550999", 4, job}});
  ASSERT_EQ(MergeDeviceLog(), 0);
  EXPECT_EQ(Log("send.log").size(), 2u);
}

// Each bad list has its own error. The first claims 31 entries and holds none, and it is the count
// that is reported, not the missing bytes. The second claims 2, which needs 6 + 132 = 138 bytes,
// but has 72.
TEST_F(DeviceMergeTest, BadDeviceListsAreNotMerged) {
  Bytes many = DeviceList({});
  lumaro::StoreLE16(many.data() + 2, 31);
  DeviceBlock(many);
  EXPECT_EQ(MergeDeviceLog(), kFCLogBadArgument) << "more than 30";
  Bytes short_list = DeviceList({{900000000, 1, 1, "5550101", 7, 2001}});
  lumaro::StoreLE16(short_list.data() + 2, 2);
  DeviceBlock(short_list);
  EXPECT_EQ(MergeDeviceLog(), kFCLogNoMemory) << "shorter than its count";
  EXPECT_TRUE(Log("send.log").empty());
}

TEST_F(DeviceMergeTest, TheDevicesOwnListIsFetchedFromTheDevice) {
  // Takes away the handed-in list that the fixture set, so the merge has to fetch the block from
  // the simulated device.
  SetDeviceLogSource(nullptr);
  Bytes list = DeviceList({{900000000, 1, 1, "5550101", 7, 2001}, {900000100, 2, 1, "ACME SALES", 8, 2002}});
  list[0] = 2;
  lumaro::StoreLE16(list.data() + 4, 66);  // the device's list record: u8 2, u8 0, count, entry size
  std::string hex;
  // Two digits for each byte, the high half first: 66 is written as "42".
  for (std::uint8_t b : list) hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
  Script("list 6 hex:" + hex);  // block 6, the fax log
  ASSERT_EQ(MergeDeviceLog(), 0);
  EXPECT_EQ(Log("send.log").size(), 1u);
  EXPECT_EQ(Log("recv.log").size(), 1u);
  EXPECT_EQ(ReadHostBytes(Host("C:\\FAXLOG\\device.log")).size(), 6u + 2u * 66u);
  // The device view fetches the list and drops it.
  FCLogClient* client = nullptr;
  ASSERT_EQ(FCLogRegister(&client), 0);
  FCLogEntry entries[2];
  // Starts at 5 so that the 0 expected below must have been written by the call.
  WORD count = 5;
  EXPECT_EQ(FCLogGetEntries(client, kFCLogViewDevice, entries, 2, &count), 0);
  EXPECT_EQ(count, 0);
  // A device whose log is empty sends a list of no entries.
  Script("fax log clear");
  EXPECT_EQ(FCLogGetEntries(client, kFCLogViewDevice, entries, 2, &count), 0) << "an empty list";
  ASSERT_EQ(MergeDeviceLog(), 0) << "an empty list";
  EXPECT_EQ(ReadHostBytes(Host("C:\\FAXLOG\\device.log")).size(), 6u);
  EXPECT_EQ(Log("send.log").size(), 1u) << "the entry gone from the device stays";
  FCLogUnregister(client);
}

TEST(DeviceLogTest, DeviceStatusesMapToLogStatuses) {
  struct Case {
    SHORT device;
    LONG log;
  };
  // The rows sit on the edges of the ranges: 199 and 400 give 0, while 200, 221, 223 and 399 give
  // 8. Within that range 222 is the exception with 15. Zero and negative statuses give 0 too.
  const Case cases[] = {{1, 2},   {2, 8},    {3, 7},    {4, 10},   {5, 11},   {6, 12},  {7, 17},   {8, 18},
                        {9, 19},  {10, 21},  {11, 13},  {12, 20},  {13, 20},  {14, 14}, {15, 16},  {16, 0},
                        {17, 22}, {199, 0},  {200, 8},  {221, 8},  {222, 15}, {223, 8}, {399, 8},  {400, 0},
                        {0, 0},   {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(LogStatusOfDeviceStatus(c.device), c.log) << "device status " << c.device;
}

}  // namespace
}  // namespace faxflow::test
