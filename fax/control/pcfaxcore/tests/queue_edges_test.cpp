// The queue's edge cases: empty queues, handles, argument limits, dates and
// times, deletions and walks, and queue files that lie.
#include "fax/control/pcfaxcore/tests/queue_fixture.h"

namespace pcfaxcore::test {
namespace {

using QueueEdgesTest = QueueTest;

// Builds the image of a queue file: a 4-byte head holding the count and the change counter, then
// 18 bytes for each entry, low bytes first. The count is passed apart from the handles so that a
// test can make the two disagree, and `extra` adds zero bytes at the end. QueueFile(1, {5}, 3)
// gives 4 + 18 + 3 = 25 bytes where the count calls for 22.
Bytes QueueFile(WORD count, const std::vector<WORD>& handles, std::size_t extra = 0) {
  Bytes out(4 + 18 * handles.size() + extra, 0);
  out[0] = static_cast<std::uint8_t>(count);
  out[1] = static_cast<std::uint8_t>(count >> 8);
  for (std::size_t i = 0; i < handles.size(); ++i) {
    out[4 + 18 * i + 10] = 1;  // status
    out[4 + 18 * i + 12] = static_cast<std::uint8_t>(handles[i]);
    out[4 + 18 * i + 13] = static_cast<std::uint8_t>(handles[i] >> 8);
  }
  return out;
}

// A queue file exists while its queue has entries, so deleting the last task removes TASK.Q along
// with the task's own control file.
TEST_F(QueueEdgesTest, EmptyQueuesLeaveNoFilesAndHandlesStartAtOne) {
  ASSERT_EQ(Load(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(QueueHost("")));
  EXPECT_FALSE(Exists("TASK.Q"));
  LONG h = SubmitTask("123", Date(2001, 1, 1), Time(1, 0, 0));
  EXPECT_EQ(h, 1);
  EXPECT_TRUE(Exists("TASK.Q"));
  EXPECT_EQ(QXCASDeleteAFile(1, 0, kCasTaskQueue), 0);
  EXPECT_FALSE(Exists("TASK.Q"));
  EXPECT_FALSE(Exists("00010000.TSK"));
  // Preset to 9, so that a value the call failed to write would show. The change counter then
  // reads 2: one step for the submission and one for the deletion.
  WORD change = 9, count = 9, fresh = 9;
  EXPECT_EQ(QXCASGetQueueStatus(kCasTaskQueue, &change, &count, &fresh), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(change, 2);
  // A queue number that does not exist still returns 0. The error comes back in the change word,
  // which has to be read as signed to give -519.
  EXPECT_EQ(QXCASGetQueueStatus(7, &change, &count, &fresh), 0);
  EXPECT_EQ(static_cast<SHORT>(change), -519);
  EXPECT_EQ(count, 0);
}

// The next handle is worked out at load from the handles found in the queue files, the log
// included. After 32767 it starts again at 1.
TEST_F(QueueEdgesTest, TheHandleAfter32767IsOne) {
  WriteHost(QueueHost("LOG.Q"), QueueFile(1, {32767}));
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(SubmitTask("123", Date(2001, 1, 1), Time(1, 0, 0)), 1);
  EXPECT_EQ(SubmitTask("123", Date(2001, 1, 1), Time(1, 0, 0)), 2);
  // The file has to be replaced between an unload and a load, since the load is what reads it. The
  // next handle then follows 40, although the task queue still holds 1 and 2.
  Unload();
  WriteHost(QueueHost("LOG.Q"), QueueFile(2, {7, 40}));
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(SubmitTask("123", Date(2001, 1, 1), Time(1, 0, 0)), 41);
}

// The counter sits in bytes 2 and 3 of the head. One submission takes it from 32766 to 0, so 32767
// is not reached, while the new handle simply follows the 3 in the file.
TEST_F(QueueEdgesTest, TheChangeCounterCarriesOverALoadAndWrapsAt32766) {
  Bytes file = QueueFile(1, {3});
  file[2] = 0xFE;  // 32766
  file[3] = 0x7F;
  WriteHost(QueueHost("TASK.Q"), file);
  ASSERT_EQ(Load(), 0);
  WORD change = 0, count = 0, fresh = 0;
  QXCASGetQueueStatus(kCasTaskQueue, &change, &count, &fresh);
  EXPECT_EQ(change, 32766);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(SubmitTask("1", Date(2001, 1, 1), Time(1, 0, 0)), 4);
  Bytes saved = ReadQueueFile("TASK.Q");
  EXPECT_EQ(lumaro::LoadLE16(saved.data() + 2), 0);
  EXPECT_EQ(lumaro::LoadLE16(saved.data()), 2);
}

TEST_F(QueueEdgesTest, SubmissionArgumentsAreChecked) {
  ASSERT_EQ(Load(), 0);
  WriteText("C:\\DOCS\\a.dcx", "a");
  Bytes good = Record(1, "C:\\DOCS\\a.dcx");
  Bytes bad_type = Record(3, "C:\\DOCS\\a.dcx");
  Bytes missing = Record(2, "C:\\DOCS\\none.dcx");
  // Record copies at most 80 bytes of path, so 80 characters fill the field and leave no room for
  // a terminator.
  Bytes unterminated = Record(2, std::string(80, 'x'));
  // PAGES is a directory and no file PAGES.001 exists. The submission is taken all the same,
  // because the name without its page number is a directory.
  std::filesystem::create_directories(Host("C:\\DOCS\\PAGES"));
  Bytes page_directory = Record(2, "C:\\DOCS\\PAGES.001");
  // A number field has 47 bytes, so 46 characters and the terminator are the most that fit.
  std::string n46(46, '5'), n47(47, '5');
  struct Case {
    const char* what;
    std::string number;
    DWORD type, tray, count;
    const Bytes* records;
    LONG result;
  } cases[] = {
      {"46-character number", n46, 0, 0, 1, &good, 1},
      {"47-character number", n47, 0, 0, 1, &good, -522},
      {"transfer type 5", "1", 5, 0, 1, &good, -522},
      {"no records without the tray", "1", 0, 0, 0, nullptr, -522},
      {"no records with the tray", "1", 0, 1, 0, nullptr, 2},
      {"records but a count of 0 without the tray", "1", 0, 0, 0, &good, -522},
      {"file type 3", "1", 0, 0, 1, &bad_type, -522},
      {"a missing file", "1", 0, 0, 1, &missing, -768},
      {"a path not ending within its record", "1", 0, 0, 1, &unterminated, -522},
      {"a page directory with its number", "1", 0, 0, 1, &page_directory, 3},
  };
  // The rows depend on their order: a positive result is the handle expected. The three accepted
  // rows get 1, 2 and 3, which also shows that a refused submission uses up no handle.
  for (const auto& c : cases)
    EXPECT_EQ(QXCASSubmitATaskEx(c.number.c_str(), "Name", c.type, 0, 0, 0, c.tray, c.count,
                                 c.records ? c.records->data() : nullptr, 1),
              c.result)
        << c.what;
  // Handle 2 is the tray task. Having no file records, its control file is just the 383-byte head,
  // with the tag at byte 59.
  Bytes tray = ReadQueueFile("00020000.TSK");
  ASSERT_EQ(tray.size(), 383u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(tray.data() + 59)), "ADF=AFTER");
  // A name is cut to 31 characters and its terminator.
  EXPECT_EQ(QXCASSubmitATaskEx("1", std::string(40, 'n').c_str(), 0, 0, 0, 0, 1, 0, nullptr, 0), 4);
  Bytes cut = ReadQueueFile("00040000.TSK");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cut.data() + 239)), std::string(31, 'n'));
}

// The date rows share one task. A refused date must leave the stored one alone, so the refused
// rows still read 2099 from the row before them.
TEST_F(QueueEdgesTest, DatesAndTimesAreCheckedAndPacked) {
  ASSERT_EQ(Load(), 0);
  LONG h = SubmitTask("1", Date(2001, 1, 1), Time(1, 0, 0));
  struct DateCase {
    const char* what;
    DWORD year, month, day;
    LONG result;
    WORD year_read;
  } dates[] = {
      {"year 20 is 2000", 20, 6, 15, 0, 2000},
      {"year 119 is 2099", 119, 6, 15, 0, 2099},
      {"year 120", 120, 6, 15, -522, 2099},
      {"year 1979", 1979, 6, 15, -522, 2099},
      {"month 13", 2005, 13, 1, -522, 2099},
      {"day 0", 2005, 1, 0, -522, 2099},
      {"a full year", 2005, 12, 31, 0, 2005},
  };
  for (const auto& c : dates) {
    EXPECT_EQ(QXCASSetTaskDate(h, c.year, c.month, c.day), c.result) << c.what;
    WORD year = 0;
    BYTE month = 0, day = 0;
    EXPECT_EQ(QXCASGetEventDate(h, kCasTaskQueue, &year, &month, &day), 0);
    EXPECT_EQ(year, c.year_read) << c.what;
  }
  struct TimeCase {
    const char* what;
    DWORD second;
    BYTE read;
  } times[] = {{"59 seconds store 29", 59, 58}, {"even seconds", 30, 30}, {"1 second", 1, 0}};
  // Seconds are stored halved in the low 5 bits of the time word, so odd ones are lost: 59 is
  // stored as 29 and reads back as 58, and 1 reads back as 0.
  for (const auto& c : times) {
    ASSERT_EQ(QXCASSetTaskTime(h, 23, 59, c.second), 0) << c.what;
    BYTE hour = 0, minute = 0, second = 0;
    EXPECT_EQ(QXCASGetEventTime(h, kCasTaskQueue, &hour, &minute, &second), 0);
    EXPECT_EQ(second, c.read) << c.what;
    Bytes tsk = ReadQueueFile("00010000.TSK");
    EXPECT_EQ(tsk[4] & 31, c.read / 2) << c.what;
  }
  EXPECT_EQ(QXCASSetTaskTime(h, 24, 0, 0), -522);
  EXPECT_EQ(QXCASSetTaskTime(999, 1, 0, 0), -514);
  // The date is held twice, at byte 6 of the task's control file and at byte 2 of its queue entry.
  // A change has to reach both.
  Bytes tsk = ReadQueueFile("00010000.TSK");
  EXPECT_EQ(lumaro::LoadLE16(tsk.data() + 6), Date(2005, 12, 31));
  Bytes q = ReadQueueFile("TASK.Q");
  EXPECT_EQ(lumaro::LoadLE16(q.data() + 4 + 2), Date(2005, 12, 31));
}

// Direction 1 walks from the newest entry to the oldest, direction 0 the other way.
TEST_F(QueueEdgesTest, WalksGoOnPastDeletedEntriesAndReceiveDeletesTakeTheLogTwin) {
  ASSERT_EQ(Load(), 0);
  for (int i = 0; i < 4; ++i) SubmitTask("1", Date(2001, 1, 1), Time(1, 0, 0));
  EXPECT_EQ(Handles(kCasTaskQueue, 1), (std::vector<WORD>{4, 3, 2, 1}));
  WORD h = 0;
  ASSERT_EQ(QXCASFindFirstEntryInQueue(-1, 0, kCasTaskQueue, &h), 0);
  std::vector<WORD> seen{h};
  // The entry the walk stands on is deleted before the next is asked for. The walk must still
  // reach 2, 3 and 4, so it can't rely on finding its last entry again.
  EXPECT_EQ(QXCASDeleteAFile(h, 0, kCasTaskQueue), 0);
  while (QXCASFindNextEntryInQueue(kCasTaskQueue, &h) == 0) {
    seen.push_back(h);
    EXPECT_EQ(QXCASDeleteAFile(h, 0, kCasTaskQueue), 0);
  }
  EXPECT_EQ(seen, (std::vector<WORD>{1, 2, 3, 4}));
  EXPECT_EQ(QXCASFindFirstEntryInQueue(-1, 0, kCasTaskQueue, &h), -516);
  // No walk was started on the receive queue, hence -515. The calls below refuse a status of 6, a
  // direction of 2 and a queue number of 3.
  EXPECT_EQ(QXCASFindNextEntryInQueue(kCasReceiveQueue, &h), -515);
  EXPECT_EQ(QXCASFindFirstEntryInQueue(6, 0, kCasTaskQueue, &h), -522);
  EXPECT_EQ(QXCASFindFirstEntryInQueue(-1, 2, kCasTaskQueue, &h), -522);
  EXPECT_EQ(QXCASFindFirstEntryInQueue(-1, 0, 3, &h), -519);

  // The reception takes its pages from this file, so it must exist first. Handles run on across
  // the queues, which makes this fax 5, entered under that one handle in both the receive queue
  // and the log.
  WriteText("C:\\FAXQ\\0000TEMP.DCX", "pages");
  ASSERT_EQ(Receive_Done(1, nullptr, 0, 1, 0, 1, 5, 0, 0, 0, "", 0), 1);
  WORD r = 0;
  ASSERT_EQ(QXCASFindFirstEntryInQueue(-1, 0, kCasReceiveQueue, &r), 0);
  EXPECT_EQ(Handles(kCasLogQueue), (std::vector<WORD>{r}));
  EXPECT_EQ(QXCASDeleteAFile(r, 0, kCasReceiveQueue), 0);
  EXPECT_TRUE(Handles(kCasLogQueue).empty());
  EXPECT_FALSE(Exists("LOG.Q"));
  EXPECT_FALSE(Exists("RECV.Q"));
  EXPECT_TRUE(Exists("00050001.DCX"));  // page files stay
  // Deleting the log entry a second time answers 0, while the receive queue answers -514 for the
  // same missing handle.
  EXPECT_EQ(QXCASDeleteAFile(r, 0, kCasLogQueue), 0);
  EXPECT_EQ(QXCASDeleteAFile(r, 0, kCasReceiveQueue), -514);
}

// 130 hours are 468000 seconds. Bytes 124 to 126 of the log control file hold seconds, minutes and
// hours, and a longer time is cut to 127:59:59 instead of wrapping.
TEST_F(QueueEdgesTest, AConnectTimeOf130HoursIsStoredAs127_59_59) {
  ASSERT_EQ(Load(), 0);
  ASSERT_EQ(SubmitTask("1", Date(2001, 1, 1), Time(1, 0, 0)), 1);
  ASSERT_EQ(Pick(), 1);
  ASSERT_EQ(Send_Finished(1, 0, 0, 130 * 3600), 0);
  Bytes log = ReadQueueFile("00010000.LOG");
  EXPECT_EQ(log[124], 59);
  EXPECT_EQ(log[125], 59);
  EXPECT_EQ(log[126], 127);
}

TEST_F(QueueEdgesTest, AQueueFileThatLiesIsRefusedAndLeftAsItIs) {
  Bytes twice = QueueFile(2, {5, 5});
  std::vector<WORD> many;
  for (WORD h = 1; h <= 2000; ++h) many.push_back(h);
  Bytes cut = QueueFile(2, {5, 6});
  // Two entries need 40 bytes and 39 are left.
  cut.pop_back();
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"cut short", cut},
      {"longer than its count", QueueFile(1, {5}, 3)},
      {"a negative count", QueueFile(0xFFFF, {})},
      {"handle 0", QueueFile(1, {0})},
      {"a handle above 32767", QueueFile(1, {32768})},
      {"one handle twice", twice},
      {"shorter than its head", Bytes{1, 0}},
      {"more entries than the index holds", QueueFile(2000, many)},
  };
  for (const auto& c : cases) {
    WriteHost(QueueHost("TASK.Q"), c.file);
    std::string copy = root_.path() + "/copy.q";
    WriteHost(copy, c.file);
    // Calls QXCASLoad itself: a refused load must not be counted for TearDown, nor does it need an
    // unload before the next row.
    EXPECT_EQ(QXCASLoad(0), -7) << c.what;
    EXPECT_EQ(lumaro::test::ShellOutput("cmp " + QueueHost("TASK.Q") + " " + copy + " && echo same"), "same\n")
        << c.what;
    WORD h;
    EXPECT_EQ(QXCASFindFirstEntryInQueue(-1, 0, kCasTaskQueue, &h), -516) << c.what;
    EXPECT_EQ(QXCASSubmitATaskEx("1", "", 0, 0, 0, 0, 1, 0, nullptr, 0), -512) << c.what;
  }
}

TEST_F(QueueEdgesTest, AnUnusableQueueDirectoryIsRefused) {
  WriteText("C:\\AFILE", "x");
  std::string d68 = "C:\\" + std::string(65, 'd');
  std::string d69 = "C:\\" + std::string(66, 'd');
  struct Case {
    const char* what;
    std::string dir;
    LONG result;
  } cases[] = {
      {"empty", "", -7},
      {"a file", "C:\\AFILE", -7},
      {"69 characters", d69, -7},
      {"68 characters", d68, 0},
      {"missing parents are made", "C:\\ONE\\TWO\\THREE", 0},
  };
  for (const auto& c : cases) {
    // Replaces the directory SetUp named. It is read at load, so it has to be set before.
    SetRegString(kRegModelEnv, 0, "FaxQueueDir", c.dir.c_str());
    EXPECT_EQ(QXCASLoad(0), c.result) << c.what;
    if (c.result == 0) {
      BYTE block[256];
      ASSERT_EQ(QXCASGetExternalDataBlock(block), 0);
      EXPECT_EQ(block[0], 1);
      EXPECT_EQ(block[1], 0);
      // The name starts at byte 2 and may fill 68 bytes, so the search for its end is bounded. For
      // the longest name the terminator is byte 70, checked below.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + 2), strnlen(reinterpret_cast<const char*>(block + 2), 68)),
                c.dir)
          << c.what;
      EXPECT_EQ(block[70], 0);
      QXCASUnLoad(0);
    }
  }
  // The name that is too long is refused before a directory is made for it.
  EXPECT_FALSE(std::filesystem::exists(Host(d69)));
  EXPECT_EQ(QXCASLoad(5), -4);  // loads all the same
  WORD h;
  EXPECT_EQ(QXCASFindFirstEntryInQueue(-1, 0, kCasTaskQueue, &h), -516);
  EXPECT_EQ(QXCASUnLoad(5), 5);
  EXPECT_EQ(QXCASUnLoad(0), 0);
}

}  // namespace
}  // namespace pcfaxcore::test
