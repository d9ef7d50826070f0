// Fax control's side of the queue with the root clock pinned: picks of due
// tasks, reports, finishing and rescheduling, reservations, received faxes
// and stale checks.
#include <random>

#include "fax/control/pcfaxcore/tests/queue_fixture.h"

namespace pcfaxcore::test {
namespace {

using SendCallbacksTest = QueueTest;

// In the table 0 stands for "the task's own handle" and -1 for no pick. Times have steps of two
// seconds, so 23:30:02 is the first moment after now. The last row shows that the date is compared
// before the time.
TEST_F(SendCallbacksTest, OnlyATaskThatIsDueIsPicked) {
  // Now is 23:30:00 on 28 February 2001.
  struct Case {
    const char* what;
    WORD date, time;
    LONG picked;
  } cases[] = {
      {"tomorrow", Date(2001, 3, 1), Time(0, 0, 0), -1},
      {"today, later", Date(2001, 2, 28), Time(23, 30, 2), -1},
      {"exactly now", Date(2001, 2, 28), Time(23, 30, 0), 0},
      {"yesterday, later in the day", Date(2001, 2, 27), Time(23, 59, 58), 0},
  };
  ASSERT_EQ(Load(), 0);
  for (const auto& c : cases) {
    LONG h = SubmitTask("1", c.date, c.time);
    LONG picked = Pick();
    EXPECT_EQ(picked, c.picked == 0 ? h : -1) << c.what;
    // A picked task is put back before it is deleted, so the next row starts with no task under
    // way and an empty queue.
    if (picked > 0) {
      EXPECT_EQ(Send_Undo(picked), 0);
    }
    QXCASDeleteAFile(h, 0, kCasTaskQueue);
  }
}

TEST_F(SendCallbacksTest, APickFillsTheOutputsAndTheTagCanBeForced) {
  ASSERT_EQ(Load(), 0);
  // A tray task without records, so the pick reports 0 files. The 7 pages it reports are the last
  // argument given here.
  ASSERT_EQ(QXCASSubmitATaskEx("5551234", "Recipient", 2, 2, 0, Date(2001, 1, 1), 1, 0, nullptr, 7), 1);
  BYTE type = 0, colour = 0;
  WORD files = 9;
  DWORD pages = 0, type0 = 9, cover = 9;
  char number[47], name[32], sender[32], tag[16];
  ASSERT_EQ(Send_Anything(&type, &colour, &files, &pages, &type0, &cover, number, name, sender, tag), 1);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(colour, 2);
  EXPECT_EQ(files, 0);
  EXPECT_EQ(pages, 7u);
  EXPECT_EQ(type0, 0u);
  EXPECT_EQ(cover, 0u);
  EXPECT_STREQ(number, "5551234");
  EXPECT_STREQ(name, "Recipient");
  EXPECT_STREQ(tag, "ADF=AFTER");
  // The task is already under way, so a second pick finds nothing until Send_Undo puts it back.
  EXPECT_EQ(Send_Anything(&type, &colour, &files, &pages, &type0, &cover, number, name, sender, tag), -1);
  ASSERT_EQ(Send_Undo(1), 0);
  // The setting is read at the pick, without a new load, and overrides the tag stored with the
  // task: ADF=AFTER becomes ADF=BEFORE.
  WriteText("C:\\WINDOWS\\QXLM_A.INI", "[Debug]\nForce ADF Append=2\n");
  ASSERT_EQ(Send_Anything(&type, &colour, &files, &pages, &type0, &cover, number, name, sender, tag), 1);
  EXPECT_STREQ(tag, "ADF=BEFORE");
}

// The reports follow the order fax control makes them in: pick, start, dialed, active. Before the
// start there is no current event, and the status calls answer -514.
TEST_F(SendCallbacksTest, TheLiveStatusFollowsTheReports) {
  ASSERT_EQ(Load(), 0);
  ASSERT_EQ(SubmitTask("1", Date(2001, 1, 1), Time(1, 0, 0)), 1);
  WORD status = 7, handle = 7;
  EXPECT_EQ(QXCASGetCurrentEventSendStatus(&status, &handle), -514);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(QXCASAbortCurrentEvent(), -514);
  // Room for the 383-byte head and one 128-byte file record, which is what this task of one file
  // fills.
  BYTE full[511];
  EXPECT_EQ(QXCASGetCurrentEventStatus(full, &handle), -514);
  ASSERT_EQ(Pick(), 1);
  EXPECT_EQ(QXCASGetCurrentEventStatus(full, &handle), -514);  // not started yet
  EXPECT_EQ(Send_Start(), 0);
  char path[80];
  WORD type = 0;
  EXPECT_EQ(Send_GetFileName(1, 1, path, &type), 0);
  EXPECT_STREQ(path, "C:\\DOCS\\page1.dcx");
  EXPECT_EQ(type, 2);
  // File numbers start at 1, and asking past the last one answers -1.
  EXPECT_EQ(Send_GetFileName(1, 2, path, &type), -1);
  EXPECT_EQ(Send_Dialed(1), 0);
  EXPECT_EQ(QXCASGetCurrentEventSendStatus(&status, &handle), 0);
  EXPECT_EQ(status, 2);
  // Moves the status from 2, dialed, to 3. The station name is cut to 20 characters and a
  // terminator.
  EXPECT_EQ(Send_Active(1, 3, 1, "A STATION NAME LONGER THAN 20"), 0);
  EXPECT_EQ(QXCASGetCurrentEventStatus(full, &handle), 0);
  EXPECT_EQ(handle, 1);
  EXPECT_EQ(lumaro::LoadLE16(full + 2), 3);
  EXPECT_EQ(lumaro::LoadLE32(full + 131), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(full + 218)), "A STATION NAME LONGE");
  // The file records follow the head at byte 383, and the path is at byte 15 of its record.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(full + 383 + 15)), "C:\\DOCS\\page1.dcx");
  // The abort is a flag that the sender polls: QXCASAbortCurrentEvent sets it, and the same
  // question then answers 1 instead of 0.
  EXPECT_EQ(Send_ToBeAborted(1), 0);
  EXPECT_EQ(QXCASAbortCurrentEvent(), 1);
  EXPECT_EQ(Send_ToBeAborted(1), 1);
}

TEST_F(SendCallbacksTest, FinishingMovesTheTaskToTheLogAndUndoKeepsItWithThePickTime) {
  ASSERT_EQ(Load(), 0);
  ASSERT_EQ(SubmitTask("1", Date(2001, 1, 1), Time(1, 0, 0)), 1);
  ASSERT_EQ(SubmitTask("2", Date(2001, 1, 1), Time(1, 0, 0)), 2);
  // Answers 1 for a task found and 0 for an unknown handle, unlike most calls here, where 0 is
  // success.
  ASSERT_EQ(Send_SetNumDials(1, 3), 1);
  EXPECT_EQ(Send_SetNumDials(99, 3), 0);
  ASSERT_EQ(Pick(), 1);
  ASSERT_EQ(Send_Finished(1, 55, -7, 10), 0);
  EXPECT_EQ(Handles(kCasTaskQueue), (std::vector<WORD>{2}));
  EXPECT_EQ(Handles(kCasLogQueue), (std::vector<WORD>{1}));
  EXPECT_FALSE(Exists("00010000.TSK"));
  // The result is written twice, at byte 2 of the log control file and at byte 10 of the log
  // entry, and both must read -7 as signed words. The dial count set before the pick moves along
  // with the entry.
  Bytes log = ReadQueueFile("00010000.LOG");
  EXPECT_EQ(static_cast<SHORT>(lumaro::LoadLE16(log.data() + 2)), -7);
  Bytes q = ReadQueueFile("LOG.Q");
  EXPECT_EQ(lumaro::LoadLE16(q.data() + 4 + 16), 3);  // the dial count
  EXPECT_EQ(static_cast<SHORT>(lumaro::LoadLE16(q.data() + 4 + 10)), -7);

  ASSERT_EQ(Pick(), 2);
  ASSERT_EQ(Send_Undo(2), 0);
  WORD dials = 9;
  EXPECT_EQ(Send_GetNumDials(2, &dials), 1);
  EXPECT_EQ(dials, 0);
  // The task was due at 01:00:00 but now reads 23:30:00, the pinned moment of the pick. Since a
  // task due exactly now is due, the pick below takes it again.
  BYTE hour = 0, minute = 0, second = 9;
  ASSERT_EQ(QXCASGetEventTime(2, kCasTaskQueue, &hour, &minute, &second), 0);
  EXPECT_EQ(hour, 23);
  EXPECT_EQ(minute, 30);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(Pick(), 2);
}

// Send_When stores the given moment plus a delay in seconds. From 23:30:00 an hour leads to
// 00:30:00 on the next day, which is 1 March in 2001 and 29 February in 2004. With date and time
// both 0 it counts from the clock: 23:30:00 plus 60 gives 23:31:00.
TEST_F(SendCallbacksTest, RescheduledTasksCarryTheirDateOverMonthEnds) {
  ASSERT_EQ(Load(), 0);
  LONG h = SubmitTask("1", Date(2001, 1, 1), Time(1, 0, 0));
  struct Case {
    const char* what;
    WORD date, time;
    DWORD delay;
    WORD want_date, want_time;
  } cases[] = {
      {"2001 has no 29 February", Date(2001, 2, 28), Time(23, 30, 0), 3600, Date(2001, 3, 1), Time(0, 30, 0)},
      {"2004 has", Date(2004, 2, 28), Time(23, 30, 0), 3600, Date(2004, 2, 29), Time(0, 30, 0)},
      {"the year's end", Date(2004, 12, 31), Time(23, 59, 58), 2, Date(2005, 1, 1), Time(0, 0, 0)},
      {"now when both are 0", 0, 0, 60, Date(2001, 2, 28), Time(23, 31, 0)},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Send_When(h, c.time, c.date, c.delay), 1) << c.what;
    // The new moment has to land in the queue entry, time at byte 0 and date at byte 2, and the
    // date in the task's control file as well.
    Bytes q = ReadQueueFile("TASK.Q");
    EXPECT_EQ(lumaro::LoadLE16(q.data() + 4 + 2), c.want_date) << c.what;
    EXPECT_EQ(lumaro::LoadLE16(q.data() + 4), c.want_time) << c.what;
    Bytes tsk = ReadQueueFile("00010000.TSK");
    EXPECT_EQ(lumaro::LoadLE16(tsk.data() + 6), c.want_date) << c.what;
  }
  EXPECT_EQ(Send_When(999, 0, 0, 1), 0);

  // Twenty moments and delays against Python's datetime, an outside reckoner.
  std::mt19937 random(82);
  std::string args, ours;
  for (int i = 0; i < 20; ++i) {
    // Days stop at 28 so that each is valid in any month, and seconds are even because Time would
    // drop an odd one. The delay may be odd and runs up to 40 days, enough to cross a month's end
    // or two.
    unsigned year = 1981 + random() % 100, month = 1 + random() % 12, day = 1 + random() % 28;
    unsigned hour = random() % 24, minute = random() % 60, second = random() % 30 * 2;
    DWORD delay = 1 + random() % (40 * 86400);
    args += " " + std::to_string(year) + "," + std::to_string(month) + "," + std::to_string(day) + "," +
            std::to_string(hour) + "," + std::to_string(minute) + "," + std::to_string(second) + "," +
            std::to_string(delay);
    ASSERT_EQ(Send_When(h, Time(hour, minute, second), Date(year, month, day), delay), 1);
    WORD y = 0;
    BYTE mo = 0, d = 0, hh = 0, mi = 0, s = 0;
    QXCASGetEventDate(h, kCasTaskQueue, &y, &mo, &d);
    QXCASGetEventTime(h, kCasTaskQueue, &hh, &mi, &s);
    char line[64];
    // Must match the script's output character for character. The script rounds its seconds down
    // to even ones, as the packed time does.
    std::snprintf(line, sizeof line, "%04u-%02u-%02u %02u:%02u:%02u\n", y, mo, d, hh, mi, s);
    ours += line;
  }
  EXPECT_EQ(Python("import sys, datetime\n"
                   "for a in sys.argv[1:]:\n"
                   "    y, mo, d, h, mi, s, delay = map(int, a.split(','))\n"
                   "    t = datetime.datetime(y, mo, d, h, mi, s) + datetime.timedelta(seconds=delay)\n"
                   "    print(t.strftime('%Y-%m-%d %H:%M:') + '%02d' % (t.second // 2 * 2))\n",
                   args),
            ours);
}

// A pick that meets an unreadable task moves it to the log and answers -1 rather than going on to
// the next. With two such tasks, the third pick is the first to succeed.
TEST_F(SendCallbacksTest, AnUnreadableTaskGoesToTheLogAndTheNextPickTakesTheNextTask) {
  ASSERT_EQ(Load(), 0);
  ASSERT_EQ(SubmitTask("1", Date(2001, 1, 1), Time(1, 0, 0)), 1);
  ASSERT_EQ(SubmitTask("2", Date(2001, 1, 1), Time(1, 0, 0)), 2);
  ASSERT_EQ(SubmitTask("3", Date(2001, 1, 1), Time(1, 0, 0)), 3);
  ASSERT_EQ(Send_SetNumDials(1, 2), 1);
  // Two ways to be unreadable: task 1 has no control file, and task 2 has one whose 128-byte
  // record is cut to 100 bytes.
  std::filesystem::remove(QueueHost("00010000.TSK"));
  Bytes cut = ReadQueueFile("00020000.TSK");
  cut.resize(383 + 100);  // its record runs past the end
  WriteHost(QueueHost("00020000.TSK"), cut);
  EXPECT_EQ(Pick(), -1);
  EXPECT_EQ(Pick(), -1);
  EXPECT_EQ(Pick(), 3);
  EXPECT_EQ(Handles(kCasLogQueue), (std::vector<WORD>{1, 2}));
  Bytes q = ReadQueueFile("LOG.Q");
  // Status 5 marks such a task in the log. The entry keeps its dial count of 2, but its time is
  // that of the pick, not the 01:00:00 it was due.
  EXPECT_EQ(lumaro::LoadLE16(q.data() + 4 + 10), 5);
  EXPECT_EQ(lumaro::LoadLE16(q.data() + 4 + 16), 2);
  EXPECT_EQ(lumaro::LoadLE16(q.data() + 4), Time(23, 30, 0));
  EXPECT_TRUE(Exists("00020000.LOG"));
  EXPECT_FALSE(Exists("00020000.TSK"));
}

TEST_F(SendCallbacksTest, TheCoverTextFileHoldsTheThreePieces) {
  ASSERT_EQ(Load(), 0);
  // The request is a 254-byte head with the name at byte 6 and the number at byte 118, followed by
  // the cover text and its terminator.
  Bytes request(254, 0);
  request[0] = 1;
  std::string name(40, 'N'), number(46, '9');
  std::memcpy(request.data() + 6, name.data(), 31);
  std::memcpy(request.data() + 118, number.data(), 46);
  request[230] = 1;
  std::string cover;
  for (int i = 0; i < 250; ++i) cover += static_cast<char>('a' + i % 26);
  request.insert(request.end(), cover.begin(), cover.end());
  request.push_back(0);
  ASSERT_EQ(QXCASSubmitADFFaxToSend(request.data()), 1);
  ASSERT_EQ(Pick(), 1);
  // Handle 2 does not exist, as the request above took handle 1.
  EXPECT_EQ(Send_MakeCoverPageText(2, "C:\\cover.txt", "From", "To"), -1);
  ASSERT_EQ(Send_MakeCoverPageText(1, "C:\\cover.txt", "From", "To"), 0);
  Bytes text = ReadHost(Host("C:\\cover.txt"));
  // The 250 characters of cover text come out unbroken, and the file ends without a terminator.
  EXPECT_EQ(std::string(text.begin(), text.end()),
            "\nFrom: \n\nTo: " + std::string(31, 'N') + " (" + number + ")\n\n" + cover);
}

// Receive_Start reserves the next five handles, each with a 1035-byte .TMP file. The reception
// removes them all and takes handle 1 for the fax.
TEST_F(SendCallbacksTest, ReservationsAreWrittenAndRemovedByTheReception) {
  ASSERT_EQ(Load(), 0);
  ASSERT_EQ(Receive_Start(), 1);
  for (const char* name : {"00010000.TMP", "00020000.TMP", "00030000.TMP", "00040000.TMP", "00050000.TMP"}) {
    Bytes b = ReadQueueFile(name);
    ASSERT_EQ(b.size(), 1035u) << name;
    EXPECT_EQ(b[0], 0) << name;
  }
  WriteText("C:\\FAXQ\\0000TEMP.DCX", "x");
  ASSERT_EQ(Receive_Done(1, nullptr, 0, 1, 0, 1, 0, 0, 0, 0, "", 0), 1);
  EXPECT_FALSE(Exists("00010000.TMP"));
  EXPECT_FALSE(Exists("00050000.TMP"));
  Bytes rcv = ReadQueueFile("00010000.RCV");
  EXPECT_EQ(lumaro::LoadLE32(rcv.data() + 383 + 3), 64222u);
  EXPECT_EQ(lumaro::LoadLE32(rcv.data() + 383 + 7), 64222u);
  // A page name that would not fit its record, and a path given in place.
  EXPECT_EQ(Receive_Done(1, std::string(80, 'p').c_str(), 1, 1, 0, 1, 0, 0, 0, 0, "", 0), 0);
  // A path given in place is queued as it stands; no such file is created here, and the reception
  // succeeds all the same. With the refused name above, two faxes are queued.
  EXPECT_EQ(Receive_Done(1, "C:\\elsewhere\\fax.dcx", 1, 1, 0, 1, 0, 0, 0, 0, "", 0), 1);
  EXPECT_EQ(Handles(kCasReceiveQueue).size(), 2u);
}

// A reception writes to both the receive queue and the log. When the log side fails, the receive
// entry, its .RCV file and RECV.Q must be taken back, or a fax would be queued without its twin.
TEST_F(SendCallbacksTest, AReceptionWhoseLogControlFileCannotBeWrittenLeavesNoEntries) {
  ASSERT_EQ(Load(), 0);
  WriteText("C:\\FAXQ\\0000TEMP.DCX", "x");
  // A directory where the log control file is to be written.
  std::filesystem::create_directories(QueueHost("00010000.LOG"));
  EXPECT_EQ(Receive_Done(1, nullptr, 0, 1, 0, 1, 0, 0, 0, 0, "", 0), 0);
  EXPECT_TRUE(Handles(kCasReceiveQueue).empty());
  EXPECT_TRUE(Handles(kCasLogQueue).empty());
  EXPECT_FALSE(Exists("00010000.RCV"));
  EXPECT_FALSE(Exists("RECV.Q"));
}

TEST_F(SendCallbacksTest, APageNameThatWouldNotFitItsRecordQueuesNothing) {
  std::string dir = "C:\\" + std::string(65, 'q');  // 68 characters: the page name takes 81
  SetRegString(kRegModelEnv, 0, "FaxQueueDir", dir.c_str());
  // The load accepts this directory, 68 characters being its limit. The failure comes later: a
  // backslash and a 12-character page name make 68 + 1 + 12 = 81, over the 80 bytes of the path
  // field.
  ASSERT_EQ(Load(), 0);
  WriteText(dir + "\\0000TEMP.DCX", "pages");
  EXPECT_EQ(Receive_Done(1, nullptr, 0, 1, 0, 1, 0, 0, 0, 0, "", 0), 0);
  EXPECT_TRUE(Handles(kCasReceiveQueue).empty());
  EXPECT_TRUE(Handles(kCasLogQueue).empty());
  // The received pages stay under their temporary name.
  EXPECT_TRUE(std::filesystem::exists(Host(dir + "\\0000TEMP.DCX")));
}

TEST_F(SendCallbacksTest, StaleChecksCountCallsWithoutALookAndReportGrowth) {
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(Receive_Stale(60), 0);  // none queued
  WriteText("C:\\FAXQ\\0000TEMP.DCX", "x");
  ASSERT_EQ(Receive_Done(1, nullptr, 0, 1, 0, 1, 0, 0, 0, 0, "", 0), 1);
  // The fax arrived at 23:30 and is now 600 seconds old: stale for a limit of 60, not for one of
  // 3600.
  PinAt(2001, 2, 28, 23, 40, 0);
  lumaro::SetRootClockScale(1e-9);
  EXPECT_EQ(Receive_Stale(3600), 0);  // arrived ten minutes ago: not stale
  // Stale now: the first 62 look-free calls answer 0.
  WORD c, n, f;
  QXCASGetQueueStatus(kCasReceiveQueue, &c, &n, &f);  // a look resets the count
  std::vector<LONG> answers;
  // The count of calls starts from the look above. Calls 1 to 63 answer 0 and the 64th reports.
  for (int i = 0; i < 64; ++i) answers.push_back(Receive_Stale(60));
  EXPECT_EQ(std::count(answers.begin(), answers.end(), 0), 63);
  EXPECT_EQ(answers.back(), 2);  // one entry more than last reported
  // Past that point the answer tells growth: 2 when more entries are queued than last reported, 1
  // when the number is unchanged.
  EXPECT_EQ(Receive_Stale(60), 1);  // the same count
  WriteText("C:\\FAXQ\\0000TEMP.DCX", "x");
  ASSERT_EQ(Receive_Done(1, nullptr, 0, 1, 0, 1, 0, 0, 0, 0, "", 0), 1);
  // The second fax has only just arrived, yet it counts as growth. One stale entry is enough for a
  // report, and the number compared takes in the newer ones.
  EXPECT_EQ(Receive_Stale(60), 2);  // growing
  EXPECT_EQ(Receive_Stale(86400), 0);  // none stale: the reported count goes to 0
  // With the reported count back at 0, the same two entries count as growth again.
  EXPECT_EQ(Receive_Stale(60), 2);
}

}  // namespace
}  // namespace pcfaxcore::test
