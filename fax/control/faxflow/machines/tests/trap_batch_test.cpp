// The send client's trap batches as a table: traps in, events out; and
// the mappings of statuses and result objects onto events and results.
#include <gtest/gtest.h>

#include "fax/control/faxflow/machines/machine_events.h"
#include "fax/control/faxflow/machines/send_traps.h"

namespace faxflow {
namespace {

// Each row is one batch of traps run against scripted device reads. In the last row, stage 4 gives
// 23, stage 5 with result 17 gives nothing and also drops the 23 as an event to repeat, so the
// object 83 that follows beeps but adds no event.
TEST(TrapBatch, TrapsBecomeEventsInOrder) {
  struct Case {
    const char* what;
    // Pairs of object number and value, handled in this order.
    std::vector<SendTrap> traps;
    bool stage_ours, page_ours;
    // What the device read returns at stage 5. The trap itself carries only the 5, so {82, 5} with
    // result 1 gives event 4.
    DWORD result;  // object 83
    // Only a lower stage counts as going back: 2 after 3 gives 24, while 1 after 1 still gives 20.
    DWORD stage_before;
    std::vector<int> events;
    int beeps;
    // Stays at the starting 0 unless a page trap of ours sets it.
    BYTE page;
  } cases[] = {
      {"stages 1 to 4 give 20 to 23", {{82, 1}, {82, 2}, {82, 3}, {82, 4}}, true, true, 0, 1, {20, 21, 22, 23}, 0, 0},
      {"stage 5 with result 1 gives 4", {{82, 5}}, true, true, 1, 4, {4}, 0, 0},
      {"stage 5 with result 3, 4, 5, 6", {{82, 5}, {82, 5}, {82, 5}}, true, true, 4, 4, {6, 6, 6}, 0, 0},
      {"stage 5 with result 17 gives nothing", {{82, 5}}, true, true, 17, 4, {}, 0, 0},
      {"stage 5 with an unlisted result gives 5", {{82, 5}}, true, true, 99, 4, {5}, 0, 0},
      {"a stage going backwards gives 24", {{82, 2}}, true, true, 0, 3, {24}, 0, 0},
      {"a stage not ours gives 24", {{82, 3}}, false, true, 0, 1, {24}, 0, 0},
      {"a stage outside 1..5 gives 24", {{82, 9}}, true, true, 0, 1, {24}, 0, 0},
      {"a page trap of ours keeps its page and gives 19", {{84, 7}}, true, true, 0, 4, {19}, 0, 7},
      {"a page trap not ours repeats the batch's earlier event once", {{82, 4}, {84, 2}}, true, false, 0, 3, {23, 23}, 0, 0},
      {"a page trap not ours with nothing before gives nothing", {{84, 2}}, true, false, 0, 3, {}, 0, 0},
      {"object 83 alone beeps and repeats", {{82, 3}, {83, 1}}, true, true, 0, 2, {22, 22}, 1, 0},
      {"another object repeats the earlier event", {{82, 2}, {99, 1}, {99, 1}}, true, true, 0, 1, {21, 21, 21}, 0, 0},
      {"after result 17 nothing is repeated", {{82, 4}, {82, 5}, {83, 17}}, true, true, 17, 3, {23}, 1, 0},
  };
  for (const Case& c : cases) {
    TrapReads reads{[&](int argument) { return argument == 0 ? c.stage_ours : c.page_ours; },
                    [&] { return c.result; }};
    // Made anew for each row, so no stage or page carries over to the next. ReadTrapBatch updates
    // it in place, which is why the page is checked here and not in the batch.
    TrapProgress progress{1, c.stage_before, 0};
    TrapBatch batch = ReadTrapBatch(c.traps, reads, progress);
    EXPECT_EQ(batch.events, c.events) << c.what;
    EXPECT_EQ(batch.beeps, c.beeps) << c.what;
    EXPECT_EQ(progress.page, c.page) << c.what;
  }
}

// The 2 checks a result that falls through to the line error.
TEST(TrapBatch, StageResultsMapAsTheDeviceNumbersThem) {
  struct Case {
    DWORD result;
    int event;
  } cases[] = {{1, kEvSent}, {3, kEvAbort}, {4, kEvBusy}, {5, kEvNoAnswer}, {6, kEvNoDialTone}, {17, kEvNone}, {2, kEvLineError}};
  for (const Case& c : cases) EXPECT_EQ(StageFiveEvent(c.result), c.event) << c.result;
}

// Each status goes through both mappings because they differ: -1880 is an abort only when sending,
// -1905 only when receiving, -1911 in both. The -1 row checks the fallback.
TEST(MachineEvents, TransferStatusesAndReceiveResults) {
  struct Status {
    LONG status;
    int send, receive;
  } statuses[] = {
      {0, kEvSent, kEvReceiveEnded}, {-1935, kEvSent, kEvReceiveEnded}, {-1884, kEvLineError, kEvOtherStatus},
      {-1888, kEvBusy, kEvOtherStatus}, {-1889, kEvNoAnswer, kEvOtherStatus}, {-1890, kEvNoDialTone, kEvOtherStatus},
      {-1911, kEvAbort, kEvAbort}, {-1880, kEvAbort, kEvOtherStatus}, {-1905, kEvOtherStatus, kEvAbort},
      {-1887, kEvDeviceBusy, kEvOtherStatus}, {-1886, kEvNoDocument, kEvOtherStatus},
      {-1896, kEvColourRefused, kEvOtherStatus}, {-1, kEvOtherStatus, kEvOtherStatus},
  };
  for (const Status& s : statuses) {
    EXPECT_EQ(SendStatusEvent(s.status), s.send) << s.status;
    EXPECT_EQ(ReceiveStatusEvent(s.status), s.receive) << s.status;
  }
  struct Result {
    DWORD value;
    LONG result;
  } results[] = {{1, 0}, {2, 131}, {3, 130}, {222, 137}, {9, 5}};
  for (const Result& r : results) EXPECT_EQ(ReceiveResultOf(r.value), r.result) << r.value;
}

}  // namespace
}  // namespace faxflow
