// The receive machine against the simulated device: a fax the device rings
// in comes up into a fresh receive directory, is queued in the receive and
// log queues under one handle with the header's time and station, and the
// machine arms again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fax/control/faxflow/machines/tests/machine_fixture.h"

namespace faxflow::test {
namespace {

// The root's zone: two hours east of UTC.
constexpr int kZoneMinutes = 120;

class ReceiveMachineTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // Noon on a summer day, in a zone of its own; the clock runs fast.
    ASSERT_TRUE(lumaro::PinRootClock(1782907200, kZoneMinutes));
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    std::string pbm = Host("C:\\page.pbm"), mh = Host("C:\\page.mh");
    WritePage(pbm, 1728, 80);
    ASSERT_EQ(std::system(("pbmtog3 " + pbm + " > " + mh + " 2>/dev/null").c_str()), 0);
    Script("fax receive 2 1 1728 80 200 200 " + mh);
  }
  // Rings a fax in and pumps until the log holds `n` events.
  QueuedEvent Ring(const std::string& station, std::size_t n) {
    Script("fax ring " + station);
    EXPECT_TRUE(PumpUntil([&] { return LogHas(n); })) << "nothing logged";
    std::vector<QueuedEvent> log = Queue("LOG");
    return log.size() >= n ? log[n - 1] : QueuedEvent{};
  }
  std::string Directory() { return Fctl()->receive.directory; }
};

TEST_F(ReceiveMachineTest, ARungFaxComesUpIntoItsDirectoryAndIsQueuedWithTheHeadersTimeAndStation) {
  StartHost();
  ASSERT_EQ(CurrentReceiveState(), ReceiveState::kArmed);
  EXPECT_EQ(Directory(), "C:\\FAXIMG\\R0000001");
  std::time_t before = lumaro::crt::time(nullptr);
  QueuedEvent logged = Ring("ACME-FAX", 1);
  std::time_t after = lumaro::crt::time(nullptr);
  EXPECT_EQ(logged.status, 0);
  EXPECT_EQ(logged.station, "ACME-FAX");
  EXPECT_EQ(logged.job, 1001u) << "the device's job number";
  EXPECT_EQ(logged.path, "C:\\FAXIMG\\R0000001");
  std::vector<QueuedEvent> received = Queue("RECV");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].handle, logged.handle) << "one handle in both queues";
  EXPECT_TRUE(std::filesystem::exists(Host("C:\\FAXIMG\\R0000001\\CL4PG001.pcx")));
  // The header's seconds taken as UTC and read back as local time, by
  // Python's time module in the same zone: the packed time and date lie
  // between those of the seconds before and after the ring.
  std::string oracle = Shell(
      "python3 -c \"import os,time; os.environ['TZ']='Etc/GMT-2'; time.tzset()\n"
      "for t in (" + std::to_string(before) + "," + std::to_string(after) + "):\n"
      "  l=time.localtime(time.mktime(time.gmtime(t)))\n"
      "  print((l.tm_year-1980)<<9|l.tm_mon<<5|l.tm_mday, l.tm_hour<<11|l.tm_min<<5|l.tm_sec//2)\"");
  unsigned date0 = 0, time0 = 0, date1 = 0, time1 = 0;
  ASSERT_EQ(std::sscanf(oracle.c_str(), "%u %u %u %u", &date0, &time0, &date1, &time1), 4) << oracle;
  EXPECT_EQ(logged.date, date0);
  EXPECT_EQ(date0, date1) << "the ring stays within the day";
  EXPECT_GE(logged.time, time0);
  EXPECT_LE(logged.time, time1);
  // Armed again, into a fresh directory.
  EXPECT_EQ(CurrentReceiveState(), ReceiveState::kArmed);
  EXPECT_EQ(Directory(), "C:\\FAXIMG\\R0000002");
}

TEST_F(ReceiveMachineTest, TheDevicesReceiveResultIsLogged) {
  struct Case {
    const char* result;  // object 77
    SHORT logged;
  } cases[] = {{"1", 0}, {"2", 131}, {"3", 130}, {"222", 137}, {"9", 5}};
  StartHost();
  std::size_t n = 0;
  for (const Case& c : cases) {
    Script(std::string("fax result ") + c.result);
    EXPECT_EQ(Ring("SENDER", ++n).status, c.logged) << "object 77 = " << c.result;
    char directory[32];
    std::snprintf(directory, sizeof directory, "C:\\FAXIMG\\R%07zu", n + 1);
    EXPECT_EQ(Directory(), directory) << "armed into a fresh directory after " << c.result;
    EXPECT_EQ(CurrentReceiveState(), ReceiveState::kArmed);
  }
}

TEST_F(ReceiveMachineTest, AJobNumberThatNeverCameIsMadeOfTheTimesWithTheTopBit) {
  Script("fault pml get 1.1.6.3.2.2 -5 always");  // object 75 cannot be read
  StartHost();
  QueuedEvent logged = Ring("SENDER", 1);
  EXPECT_EQ(logged.status, 0);
  EXPECT_EQ(logged.job & 0x80000000u, 0x80000000u) << std::hex << logged.job;
  EXPECT_NE(logged.job, 0x80000000u) << "made of the connect and reception times";
}

TEST_F(ReceiveMachineTest, ABlockedSendersTransferWindowStaysHidden) {
  JunkFaxList list{};
  list.header.version = 2;
  list.header.count = 1;
  list.header.size = sizeof list.number[0];
  std::snprintf(list.number[0], sizeof list.number[0], "%s", "JUNK-FAX");
  ASSERT_GE(vdiParmSetJunkFax(client_, &list), 0);
  Script("delay 8 300");  // the pages come slowly enough to look at the window
  struct Case {
    const char* station;
    bool shown;
  } cases[] = {{"JUNK-FAX", false}, {"FRIEND", true}};
  StartHost();
  std::size_t n = 0;
  for (const Case& c : cases) {
    Script(std::string("fax ring ") + c.station);
    bool seen = false, header = false;
    PumpUntil([&] {
      ReceiveMachineState& r = Fctl()->receive;
      if (r.state == ReceiveState::kReceiving && r.station[0]) {
        header = true;
        seen = seen || IsWindowVisible(HWND::FromValue(r.transfer));
      }
      return LogHas(n + 1);
    });
    ++n;
    EXPECT_TRUE(header) << c.station;
    EXPECT_EQ(seen, c.shown) << c.station;
  }
}

// A header of another kind (10 bytes, as copy jobs have) gives neither a
// reception time nor a station: the fax is dated when it is queued.
TEST_F(ReceiveMachineTest, AShortHeaderLeavesNoTimeAndNoStation) {
  // One packet: length 18, header 18, kind 2, first + end of job + last,
  // and the 10-byte header of a copy job.
  Script("job stream hex:120000001200021C02000100010064000000");
  StartHost();
  QueuedEvent logged = Ring("IGNORED", 1);
  EXPECT_EQ(logged.station, "") << "no station from a 10-byte header";
  std::time_t now = lumaro::crt::time(nullptr);
  std::tm local = *lumaro::crt::localtime(&now);
  EXPECT_EQ(logged.date, (local.tm_year + 1900 - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  EXPECT_EQ(CurrentReceiveState(), ReceiveState::kArmed);
}

}  // namespace
}  // namespace faxflow::test
