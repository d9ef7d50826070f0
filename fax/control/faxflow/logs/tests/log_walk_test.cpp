// Walks of the sent and received views through their 30-entry windows,
// finding by record number, and a walk ended by another process's write.
#include <set>

#include "fax/control/faxflow/logs/tests/log_judge.h"

namespace faxflow::test {
namespace {

// 95 records numbered 1..95; every seventh and the 30th to 33rd deleted.
std::string NinetyFive(std::set<LONG>& deleted) {
  // Of the 95 records 17 are deleted: 13 multiples of seven and the run of 30 to 33, which crosses
  // the thirty-record mark. That leaves 78 for a walk. The numbers are added to the caller's set,
  // which is expected to be empty.
  std::string records;
  for (LONG n = 1; n <= 95; ++n) {
    bool gone = n % 7 == 0 || (n >= 30 && n <= 33);
    if (gone) deleted.insert(n);
    records += std::to_string(n) + (gone ? ":0:;" : ":1:;");
  }
  return records;
}

// The capacity of a call must not change what a walk hands out. Seven divides neither 30 nor 78,
// so calls end in the middle of a window and the last one is partly filled, while a hundred is
// more than the whole log and needs several windows in one call.
TEST_F(LogTest, WalksSkipDeletedRecordsEitherWayInAnyCallSize) {
  std::set<LONG> deleted;
  WriteLog("recv.log", NinetyFive(deleted));
  std::vector<LONG> oldest;
  for (LONG n = 1; n <= 95; ++n)
    if (!deleted.count(n)) oldest.push_back(n);
  std::vector<LONG> newest(oldest.rbegin(), oldest.rend());
  struct Case {
    const char* what;
    WORD oldest_first;
    WORD capacity;
    const std::vector<LONG>& expected;
  };
  const Case cases[] = {
      {"oldest first, one at a time", 1, 1, oldest},
      {"oldest first, seven at a time", 1, 7, oldest},
      {"oldest first, a hundred at a time", 1, 100, oldest},
      {"newest first, one at a time", 0, 1, newest},
      {"newest first, thirty at a time", 0, 30, newest},
      {"newest first, a hundred at a time", 0, 100, newest},
  };
  for (const Case& c : cases) {
    // The previous case left the client at the end of its walk; the reset moves it back and sets
    // the direction, 1 for oldest first.
    ASSERT_EQ(FCLogReset(client_, kFCLogViewReceived, 0, c.oldest_first), 0);
    LONG end = 0;
    EXPECT_EQ(Walk(kFCLogViewReceived, c.capacity, &end), c.expected) << c.what;
    EXPECT_EQ(end, kFCLogEnd) << c.what;
  }
}

// Numbers and places differ here: record 9 is the third in the file. With fewer records than a
// window holds, a backward walk has to begin at the last record and stop at the first, without
// counting back 30 places.
TEST_F(LogTest, ANewestFirstWalkOfAFewRecordsStartsAtTheLast) {
  WriteLog("send.log", "4:1:;5:0:;9:1:");
  ASSERT_EQ(FCLogReset(client_, kFCLogViewSent, 0, 0), 0);
  EXPECT_EQ(Walk(kFCLogViewSent, 30), (std::vector<LONG>{9, 4}));
}

TEST_F(LogTest, FindingByRecordNumberReadsTheWindowsOnEitherSide) {
  std::set<LONG> deleted;
  WriteLog("send.log", NinetyFive(deleted));
  FCLogEntry entry{};
  struct Case {
    const char* what;
    LONG number;
    LONG expected;
  };
  // The order of the cases is part of the test. They share one client, so each lookup begins where
  // the one before left off and has to go forward, back and into the middle. Number 96 is the next
  // one to be given out, and 0 lies below the first.
  const Case cases[] = {
      {"in the first window", 3, 0},         {"in the last window", 94, 0},
      {"back in the first window", 1, 0},    {"in a middle window", 45, 0},
      {"a deleted record", 31, kFCLogNotFound}, {"past the last record", 96, kFCLogNotFound},
      {"before the first", 0, kFCLogNotFound},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that a match left from the one before cannot pass.
    entry = FCLogEntry{};
    EXPECT_EQ(FCLogGetSpecificEntry(client_, kFCLogViewSent, &entry, c.number), c.expected) << c.what;
    if (c.expected == 0) {
      EXPECT_EQ(+entry.record_number, c.number) << c.what;
      EXPECT_EQ(+entry.job_number, 1000u + static_cast<DWORD>(c.number)) << c.what;
      // The judge pads the number to four digits: record 3 has the fax number 5550003.
      EXPECT_EQ(std::string(entry.fax_number), "555" + std::string(4 - std::to_string(c.number).size(), '0') +
                                                   std::to_string(c.number))
          << c.what;
    }
  }
}

TEST_F(LogTest, AnotherProcessWritingTheLogEndsTheWalkWithMinus3) {
  std::set<LONG> deleted;
  WriteLog("send.log", NinetyFive(deleted));
  ASSERT_EQ(FCLogReset(client_, kFCLogViewSent, 0, 1), 0);
  FCLogEntry entries[10];
  WORD count = 0;
  // This call ties the walk to the change counter, which is 5 in a file fresh from the judge.
  ASSERT_EQ(FCLogGetEntries(client_, kFCLogViewSent, entries, 10, &count), 0);
  // The judge, a process of its own, raises the change counter in place.
  Python("import struct\nf = open('" + LogHost("send.log") +
         "', 'r+b')\nf.seek(16)\n(c,) = struct.unpack('<I', f.read(4))\nf.seek(16)\nf.write(struct.pack('<I', c + 1))\n");
  // Only the four counter bytes at offset 16 differ, 6 instead of 5, and the records are the same.
  // The walk ends all the same, because places it remembers may no longer hold the same records.
  EXPECT_EQ(FCLogGetEntries(client_, kFCLogViewSent, entries, 10, &count), kFCLogChanged);
  ASSERT_EQ(FCLogReset(client_, kFCLogViewSent, 0, 1), 0);
  EXPECT_EQ(FCLogGetEntries(client_, kFCLogViewSent, entries, 10, &count), 0) << "a reset walks again";
}

// Station, fax number and name lie next to each other, 21 + 51 + 80 bytes from offset 32. Without
// a terminator a text would run on into the next field.
TEST_F(LogTest, EntriesReadFromTheFileHaveTheirFieldsAndTerminatedTexts) {
  // An entry whose texts fill their fields with no terminator.
  WriteLog("send.log", "7:1:");
  Python("f = open('" + LogHost("send.log") +
         "', 'r+b')\nf.seek(3072 + 32)\nf.write(b'S' * 21 + b'N' * 51 + b'M' * 80)\nf.seek(3072 + 200)\nf.write(b'I' * "
         "13)\n");
  FCLogEntry e{};
  ASSERT_EQ(FCLogGetSpecificEntry(client_, kFCLogViewSent, &e, 7), 0);
  // Each text gives up its last byte to the terminator, so 21 bytes become 20 characters, and 13
  // become 12 for the image name.
  EXPECT_EQ(std::string(e.station), std::string(20, 'S'));
  EXPECT_EQ(std::string(e.fax_number), std::string(50, 'N'));
  EXPECT_EQ(std::string(e.name), std::string(79, 'M'));
  EXPECT_EQ(std::string(e.image_name), std::string(12, 'I'));
  // The judge adds the record number to a fixed time: 978307200 + 7.
  EXPECT_EQ(+e.time, 978307207u);
  EXPECT_EQ(+e.connect_seconds, 30u);
  // The sequence begins at 213, right after the 13 image bytes, and must come through unchanged.
  EXPECT_EQ(+e.device_sequence, -1);
}

}  // namespace
}  // namespace faxflow::test
