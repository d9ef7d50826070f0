// The pending view: the task queue's tasks as entries, walked either way,
// and a walk ended by a change of the queue.
#include "fax/control/faxflow/logs/queue_entry.h"
#include "fax/control/faxflow/logs/tests/log_judge.h"

namespace faxflow::test {
namespace {

using pcfaxcore::test::Date;
using pcfaxcore::test::Epoch;
using pcfaxcore::test::Time;

// A pending task has no record in a file, so its queue handle serves as both record number and
// handle. The two tasks differ in their third and fourth arguments, 1 and 2 against 2 and 1, and
// come back with resolution 1 and colour 1 against resolution 3 and colour 0.
TEST_F(LogTest, PendingTasksAreEntriesWithTheirHandles) {
  WriteText("C:\\FAXIMG\\S0000002\\CL2PG001.pcx", "page");
  Bytes record = Record(2, "C:\\FAXIMG\\S0000002.1");
  record[13] = 3;
  ASSERT_GE(QXCASSubmitATaskEx("5550111", "Ada", 1, 2, Time(8, 0, 0), Date(2001, 3, 1), 0, 1, record.data(), 3), 0);
  ASSERT_GE(QXCASSubmitATaskEx("5550222", "Bo", 2, 1, Time(9, 30, 10), Date(2001, 3, 1), 0, 1, record.data(), 3), 0);
  // The handles are read from the queue, so the test does not depend on how they are numbered.
  std::vector<WORD> handles = Handles(kCasTaskQueue);
  ASSERT_EQ(handles.size(), 2u);
  FCLogEntry entries[4];
  WORD count = 0;
  ASSERT_EQ(FCLogReset(client_, kFCLogViewPending, 0, 1), 0);
  // The end can come together with entries: four places and two tasks give the end code and a
  // count of 2. A caller must use the entries before it looks at the answer, as the fixture's Walk
  // does.
  EXPECT_EQ(FCLogGetEntries(client_, kFCLogViewPending, entries, 4, &count), kFCLogEnd);
  ASSERT_EQ(count, 2);
  const FCLogEntry& a = entries[0];
  EXPECT_EQ(+a.flags, kFCLogValid);
  EXPECT_EQ(+a.record_number, handles[0]);
  EXPECT_EQ(+a.handle, handles[0]);
  EXPECT_EQ(std::string(a.fax_number), "5550111");
  EXPECT_EQ(std::string(a.name), "Ada");
  EXPECT_EQ(+a.status, 3) << "queued";
  EXPECT_EQ(+a.resolution, 1u);
  EXPECT_EQ(+a.colour, 1);
  EXPECT_EQ(+a.time, static_cast<DWORD>(Epoch(2001, 3, 1, 8, 0, 0)));
  EXPECT_EQ(+a.image_count, 1);
  EXPECT_EQ(+a.image_type, 1u);
  EXPECT_EQ(std::string(a.image_name), "S0000002.1");
  EXPECT_EQ(+a.device_sequence, -1);
  EXPECT_EQ(+entries[1].resolution, 3u);
  EXPECT_EQ(+entries[1].colour, 0);
  EXPECT_EQ(+entries[1].time, static_cast<DWORD>(Epoch(2001, 3, 1, 9, 30, 10)));

  ASSERT_EQ(FCLogReset(client_, kFCLogViewPending, 0, 0), 0);
  count = 0;
  ASSERT_EQ(FCLogGetEntries(client_, kFCLogViewPending, entries, 1, &count), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(+entries[0].record_number, handles[1]) << "newest first";
  // A task submitted between two calls changes the queue under the walk, so the next call reports
  // the change instead of handing out the older task.
  ASSERT_GE(QXCASSubmitATaskEx("5550333", "Cy", 1, 1, 0, 0, 0, 1, record.data(), 3), 0);
  EXPECT_EQ(FCLogGetEntries(client_, kFCLogViewPending, entries, 1, &count), kFCLogChanged);

  FCLogEntry one{};
  // A lookup by handle does not depend on the walk and works without a reset after the change.
  EXPECT_EQ(FCLogGetSpecificEntry(client_, kFCLogViewPending, &one, handles[1]), 0);
  EXPECT_EQ(std::string(one.fax_number), "5550222");
  // An unknown handle gives the end code here, where the file views answer kFCLogNotFound.
  EXPECT_EQ(FCLogGetSpecificEntry(client_, kFCLogViewPending, &one, 999), kFCLogEnd);
}

// Read one entry a call, as the fax log's pages read it: the last task comes
// with 0, and the end after it with no entries, as in the log views.
TEST_F(LogTest, APendingWalkThatFillsTheBufferWithTheLastTaskAnswersZero) {
  WriteText("C:\\FAXIMG\\S0000002\\CL2PG001.pcx", "page");
  Bytes record = Record(2, "C:\\FAXIMG\\S0000002.1");
  record[13] = 3;
  ASSERT_GE(QXCASSubmitATaskEx("5550111", "Ada", 1, 2, Time(8, 0, 0), Date(2001, 3, 1), 0, 1, record.data(), 3), 0);
  ASSERT_GE(QXCASSubmitATaskEx("5550222", "Bo", 1, 2, Time(9, 0, 0), Date(2001, 3, 1), 0, 1, record.data(), 3), 0);
  struct Step {
    WORD capacity;
    LONG answer;
    WORD count;
  };
  // The answer depends on whether the buffer was filled. Two tasks in a buffer of two give 0, and
  // only the next call gives the end with a count of 0; a buffer of three has a place left over,
  // so the end comes at once with both tasks.
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"one a call", {{1, 0, 1}, {1, 0, 1}, {1, kFCLogEnd, 0}}},
      {"a buffer just large enough", {{2, 0, 2}, {2, kFCLogEnd, 0}}},
      {"a larger buffer", {{3, kFCLogEnd, 2}}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(FCLogReset(client_, kFCLogViewPending, 0, 1), 0);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      FCLogEntry entries[3];
      WORD count = 0;
      EXPECT_EQ(FCLogGetEntries(client_, kFCLogViewPending, entries, c.steps[i].capacity, &count), c.steps[i].answer)
          << c.what << ", call " << i + 1;
      EXPECT_EQ(count, c.steps[i].count) << c.what << ", call " << i + 1;
    }
  }
}

TEST_F(LogTest, ATaskWithoutADateHasNoTime) {
  WriteText("C:\\FAXIMG\\S0000002\\CL2PG001.pcx", "page");
  Bytes record = Record(2, "C:\\FAXIMG\\S0000002.1");
  record[13] = 1;
  // Time and date are both 0, the form of a task with no due time. The entry must then show 0 and
  // not a time worked out from a day that does not exist.
  ASSERT_GE(QXCASSubmitATaskEx("5550111", "Ada", 1, 2, 0, 0, 0, 1, record.data(), 1), 0);
  FCLogEntry entry{};
  WORD count = 0;
  ASSERT_EQ(FCLogReset(client_, kFCLogViewPending, 0, 1), 0);
  ASSERT_EQ(FCLogGetEntries(client_, kFCLogViewPending, &entry, 1, &count), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(+entry.time, 0u) << "packed date 0 is no day";
}

TEST_F(LogTest, CancellingAQueuedFaxLogsItAndTheCurrentOneIsAborted) {
  // The clock is pinned so that the time of the cancellation can be compared exactly further down.
  PinAt(2001, 2, 28, 23, 30, 0);
  WriteText("C:\\FAXIMG\\S0000002\\CL2PG001.pcx", "page");
  Bytes record = Record(2, "C:\\FAXIMG\\S0000002.1");
  LONG sending = QXCASSubmitATaskEx("5550111", "Ada", 1, 1, 0, 0, 0, 1, record.data(), 1);
  // Due on 9 March, nine days after the pinned clock, so Pick takes the undated task and this one
  // stays queued.
  LONG queued = QXCASSubmitATaskEx("5550222", "Bo", 1, 1, Time(9, 0, 0), Date(2001, 3, 9), 0, 1, record.data(), 1);
  ASSERT_EQ(Pick(), sending);
  Send_Start();
  // A task being sent is not removed by the cancel. It is marked for abort and stays in the queue,
  // which is why two handles are still there.
  ASSERT_EQ(FCLogCancelPendingFax(0, static_cast<DWORD>(sending)), 0);
  EXPECT_EQ(Send_ToBeAborted(static_cast<DWORD>(sending)), 1) << "only the abort is asked";
  EXPECT_EQ(Handles(kCasTaskQueue).size(), 2u);
  ASSERT_EQ(FCLogCancelPendingFax(0, static_cast<DWORD>(queued)), 0);
  EXPECT_EQ(Handles(kCasTaskQueue), (std::vector<WORD>{static_cast<WORD>(sending)}));
  std::string sent = Dump("send.log");
  // The queued task leaves the queue and becomes record 1 of a new sent log. Its flags of 5 have
  // the low bit set, so the record counts as valid; the job number is 0, the station is empty and
  // the status is 7.
  EXPECT_NE(sent.find("\nrec 5 1 0 7 1 |5550222|Bo|S0000002.1 1 -1 0 1\n"), std::string::npos) << sent;
  FCLogEntry e{};
  ASSERT_EQ(FCLogGetSpecificEntry(client_, kFCLogViewSent, &e, 1), 0);
  // The entry carries the moment of the cancellation, 28 February 23:30, and not the due time of 9
  // March.
  EXPECT_EQ(+e.time, static_cast<DWORD>(Epoch(2001, 2, 28, 23, 30, 0))) << "cancelled now";
  EXPECT_EQ(FCLogCancelPendingFax(0, 999), kFCLogEnd);
}

// The queue keeps local dates and times while the log calls take and give UTC seconds, so reading
// and moving convert in opposite directions.
TEST_F(LogTest, DueTimesAreReadAndMovedInTheLocalZone) {
  // An hour east of UTC: 09:00 local is 08:00 UTC.
  lumaro::PinRootClock(Epoch(2001, 2, 28, 23, 30, 0), 60);
  WriteText("C:\\FAXIMG\\S0000002\\CL2PG001.pcx", "page");
  Bytes record = Record(2, "C:\\FAXIMG\\S0000002.1");
  LONG h = QXCASSubmitATaskEx("5550222", "Bo", 1, 1, Time(9, 0, 0), Date(2001, 3, 9), 0, 1, record.data(), 1);
  DWORD due = 0;
  ASSERT_EQ(FCLogGetPendingFaxTime(0, static_cast<DWORD>(h), &due), 0);
  EXPECT_EQ(due, static_cast<DWORD>(Epoch(2001, 3, 9, 8, 0, 0)));
  ASSERT_EQ(FCLogReschedulePendingFax(0, static_cast<DWORD>(h), static_cast<DWORD>(Epoch(2001, 3, 10, 22, 15, 20))),
            0);
  BYTE hour = 0, minute = 0, second = 0;
  WORD year = 0;
  BYTE month = 0, day = 0;
  // Read back through the queue's own calls, so that a mistake made the same way in both log calls
  // would still show: 22:15:20 UTC has to be stored as 23:15:20.
  ASSERT_EQ(QXCASGetEventTime(static_cast<DWORD>(h), kCasTaskQueue, &hour, &minute, &second), 0);
  ASSERT_EQ(QXCASGetEventDate(static_cast<DWORD>(h), kCasTaskQueue, &year, &month, &day), 0);
  EXPECT_EQ(std::vector<int>({year, month, day, hour, minute, second}), std::vector<int>({2001, 3, 10, 23, 15, 20}));
  // With no due time this task is picked ahead of the one moved to 10 March. Once it is the
  // current task, its time can be neither read nor changed.
  LONG now = QXCASSubmitATaskEx("5550333", "Cy", 1, 1, 0, 0, 0, 1, record.data(), 1);
  ASSERT_EQ(Pick(), now);
  EXPECT_EQ(FCLogGetPendingFaxTime(0, static_cast<DWORD>(now), &due), kFCLogBusy);
  EXPECT_EQ(FCLogReschedulePendingFax(0, static_cast<DWORD>(now), 0), kFCLogBusy);
}

TEST(QueueEntryTest, StatusWordsMapToLogStatuses) {
  struct Case {
    SHORT queue;
    LONG log;
  };
  // The table is not one simple shift. 0 to 4 add 2 and 130 to 136 subtract 123, but 137, 138 and
  // 139 go to 15, 17 and 22. Values outside the known ones, such as 140 and -1, give 0, as do 6
  // and 129.
  const Case cases[] = {{0, 2},    {1, 3},    {2, 4},    {3, 5},    {4, 6},    {5, 1},    {6, 0},
                        {129, 0},  {130, 7},  {131, 8},  {132, 9},  {133, 10}, {134, 11}, {135, 12},
                        {136, 13}, {137, 15}, {138, 17}, {139, 22}, {140, 0},  {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(LogStatusOfQueueStatus(c.queue), c.log) << "queue status " << c.queue;
}

// The record has 13 bytes for the name with its terminator, so 12 characters are the most that
// fit. S0000001.123 fits exactly. Cutting S00000001.123 would give S00000001.12, a different name,
// so the answer is an empty one.
TEST(QueueEntryTest, ImageNamesLongerThanTheRecordAreNone) {
  EXPECT_EQ(ImageNameOfPath("C:\\FAXIMG\\S0000001.1"), "S0000001.1");
  EXPECT_EQ(ImageNameOfPath("C:\\FAXIMG\\S0000001.123"), "S0000001.123");
  EXPECT_EQ(ImageNameOfPath("C:\\FAXIMG\\S00000001.123"), "") << "13 characters would be cut";
}

}  // namespace
}  // namespace faxflow::test
