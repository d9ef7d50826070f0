// The status server against a scripted encapsulator, on the root clock, with
// a recording window in the status page's place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/kernel/message_box.h"
#include "platform/windows.h"
#include "printing/common/per_cis.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_entry.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/tests/scripted_encapsulator.h"
#include "printing/toolbox/carepanel/tests/status_server_fixture.h"
#include "printing/toolbox/carepanel/tests/toolbox_fixture.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"

namespace carepanel {
namespace {

// Drives a status server through its message window and checks the calls the scripted encapsulator
// recorded, the printer's record and the messages the recording windows received. The monitoring
// tests set the encapsulator's answers, create the server, start it with the page window and
// message base, and pump the queue before looking at results. Timed work such as the ink poll and
// the job end is reached by Advance. Some tests clear the recorded messages after the start, so
// that only later ones count. The communication test stands outside the fixture, with its own root
// and recorder.
TEST_F(StatusServerTest, StartsMonitoringAndPollsInk) {
  MakeServer();
  ASSERT_TRUE(server_->AlertsOn());
  ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
  Pump();
  EXPECT_TRUE(server_->StatusValid());
  EXPECT_TRUE(server_->Ready());
  EXPECT_EQ(printer_.encapsulator->calls,
            (std::vector<std::string>{"Register1030", "FindState2", "FindState16", "FindState17"}));
  EXPECT_EQ(entry_.Record().deviceState.inkLevel[1], 25);
  EXPECT_EQ(Notes(), (std::vector<UINT>{kNoteState}));

  // The rows build on one another. The clock stands at 1900, 2100, 62100, 122100 and 152100 ms
  // after the start, and inkNotes is the running total. In the last row only 30000 ms have passed
  // since the poll that read 12, so the 40 is never read.
  const struct {
    const char* what;
    std::uint64_t advance;
    std::uint8_t cyan;
    std::size_t inkNotes;
  } polls[] = {
      {"before the first poll", 1900, 25, 0},
      {"the first poll at 2000 ms: the levels differ from the empty snapshot", 200, 25, 1},
      {"unchanged at the next minute: no notification", 60000, 25, 1},
      {"changed: notification 6", 60000, 12, 2},
      {"not yet a minute after", 30000, 40, 2},
  };
  for (const auto& p : polls) {
    // The level is set before the clock moves, so that a poll falling due within this step reads
    // it.
    printer_.encapsulator->levels[1] = p.cyan;
    Advance(p.advance);
    EXPECT_EQ(Count(kNoteInk), p.inkNotes) << p.what;
  }
  // The cache holds the last levels read.
  std::int32_t error = 0;
  CSPerPrinter printer(&error, u"LPT1:", u"Desk");
  PerFriendlyName store(&error, &printer);
  // 12 and not 40, as the last row brought no poll to store it.
  EXPECT_EQ(store.RetrieveWord(u"CacheCyan"), 12);
  EXPECT_EQ(store.RetrieveWord(u"CacheBlack"), 100);
}

TEST_F(StatusServerTest, UnreachableLevels) {
  const struct {
    const char* what;
    bool cache;
    const char16_t* cacheBlack;
    std::size_t warnings;
    std::uint8_t black;
  } cases[] = {
      {"no cache: the warning once", false, nullptr, 1, 0},
      {"cached levels", true, u"33", 0, 33},
      {"a cache word that is no number counts as none", true, u"x1", 1, 0},
      {"a cache word above 100 counts as none", true, u"101", 1, 0},
  };
  for (const auto& c : cases) {
    // Each case has its own root, so cache words stored by one case cannot answer for the next.
    lumaro::test::TestRoot root;
    carepanel_test::CopySimulatedCapabilities();
    carepanel_test::DefineModelPrinter(u"Desk", u"LPT1:", "Lumaro QX 2040");
    if (c.cache) {
      std::int32_t error = 0;
      CSPerPrinter printer(&error, u"LPT1:", u"Desk");
      PerFriendlyName store(&error, &printer);
      store.StoreStr(u"CacheBlack", c.cacheBlack);
      // The other three words are valid, so the black word alone decides whether the cache counts.
      // With "101" the black level ends as 0 and the warning comes, although three good words are
      // stored.
      for (const char16_t* key : {u"CacheCyan", u"CacheMagenta", u"CacheYellow"}) store.StoreStr(key, u"50");
    }
    lumaro::SetMessageBoxAnswer(IDOK);
    // The message box record grows over all the cases, so only the difference belongs to this one.
    std::size_t before = lumaro::MessageBoxRecord().size();
    printer_.encapsulator->answers[16] = {kUnreachable, kUnreachable, kUnreachable};
    PrinterEntry entry(u"Desk", u"Lumaro QX 2040", u"LPT1:", 37);
    StatusServer server(entry, SelectModelRecord(37), main_);
    ASSERT_TRUE(server.Create());
    ASSERT_TRUE(server.StartMonitoring(page_, kBase));
    Pump();
    // Levels that cannot be read do not make the status invalid, with or without a cache.
    EXPECT_TRUE(server.StatusValid()) << c.what;
    Advance(2000);  // the poll does not warn again
    auto record = lumaro::MessageBoxRecord();
    ASSERT_EQ(record.size() - before, c.warnings) << c.what;
    if (c.warnings == 1) {
      EXPECT_EQ(record.back().first, "Ink Levels") << c.what;
    }
    EXPECT_EQ(entry.Record().deviceState.inkLevel[0], c.black) << c.what;
    // Monitoring stops while the case's entry and root still exist. The server, the entry and the
    // root then go in that order, the reverse of their making.
    server.StopMonitoring();
  }
}

TEST_F(StatusServerTest, CommunicationFailure) {
  printer_.encapsulator->answers[2] = {-5};
  MakeServer();
  // Starting succeeds even though the first query fails. The failure shows afterwards in
  // StatusValid and in the alert code, so a caller cannot rely on the return value alone.
  ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
  Pump();
  EXPECT_FALSE(server_->StatusValid());
  // Field 16, bit 28 moved to bit 29.
  EXPECT_EQ(entry_.Record().deviceState.alertCode, 0x26041C21u);
  EXPECT_TRUE(Unreachable(entry_.Record().deviceState.alertCode));
  EXPECT_FALSE(server_->Ready());
  std::size_t recreate = 0;
  for (const auto& r : received_) {
    if (r.message == kMsgRecreate) {
      ++recreate;
      // The entry's address tells the main window which printer's server to re-create.
      EXPECT_EQ(r.lParam, reinterpret_cast<LPARAM>(&entry_));
      EXPECT_EQ(r.wParam, 1u) << "the problem's flag: re-created, not monitored again";
    }
  }
  EXPECT_EQ(recreate, 1u);
  EXPECT_EQ(Count(kNoteStatusEnded), 1u);
}

TEST_F(StatusServerTest, TrapsThatFailGiveTheModelsAlert) {
  printer_.encapsulator->trapAnswer = -1101;
  MakeServer();
  // As with a failed query, the start itself returns true. The alert code is a different one from
  // the communication failure's, which keeps the two causes apart.
  ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
  Pump();
  EXPECT_FALSE(server_->StatusValid());
  EXPECT_EQ(entry_.Record().deviceState.alertCode, 0x26041A20u);  // field 17 of record D
}

TEST_F(StatusServerTest, PagesAndJobs) {
  MakeServer();
  ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
  Pump();
  received_.clear();
  PrinterStatusRecord& record = entry_.Record();
  server_->AddJob(41);
  server_->AddJob(42);
  PostMessage(server_->Window(), kMsgPageStarted, 0x301, 0);  // only the low byte counts
  Pump();
  // 0x301 has the low byte 1, so the counter reads 1. The whole word would have given 769.
  EXPECT_EQ(record.pageCounter, 1);
  EXPECT_EQ(record.serviceState, kServiceJob);
  EXPECT_EQ(Count(kNotePageCounted), 1u);
  EXPECT_EQ(Count(kNoteProgress), 1u);

  PostMessage(server_->Window(), kMsgJobEnded, 0, 99);  // a job the list lacks
  Pump();
  EXPECT_EQ(server_->Jobs(), (std::vector<std::uint32_t>{41, 42}));
  // The count of watched jobs is kept apart from the job list: it is 0 here with two jobs still
  // listed.
  EXPECT_EQ(record.jobsWatched, 0u);  // never below 0
  PostMessage(server_->Window(), kMsgJobEnded, 0, 41);
  Pump();
  EXPECT_EQ(server_->Jobs(), (std::vector<std::uint32_t>{42}));
  // The end of a job does not end the status at once. It ends 10 seconds later, although job 42
  // was still listed when job 41 ended.
  EXPECT_EQ(Count(kNoteStatusEnded), 0u);
  Advance(10000);  // the job-end timer
  EXPECT_EQ(Count(kNoteStatusEnded), 1u);
  EXPECT_EQ(record.serviceState, kServiceIdle);
  EXPECT_EQ(record.deviceState.inJob, 0u);
}

TEST_F(StatusServerTest, DeviceStatus) {
  // The notes are compared as an exact sequence, so their order matters as well as their number.
  // Both jobs are listed before each message. Only the second row, with a watched job, loses one.
  const struct {
    const char* what;
    WPARAM kind;
    std::uint32_t event;
    std::uint32_t jobsWatched;
    std::vector<UINT> notes;
    std::size_t jobsLeft;
  } cases[] = {
      {"kind 7 outside a job: the cancel flag only", 7, 0, 0, {}, 2},
      {"kind 7 in a job cancels the oldest and counts the page", 7, 0, 1, {kNotePageCounted, kNoteState, kNoteState}, 1},
      {"event 5: page done", 3, 5, 0, {kNotePageDone, kNoteState, kNoteReset}, 2},
      {"another kind", 4, 0, 0, {kNoteState, kNoteState}, 2},
  };
  for (const auto& c : cases) {
    MakeServer();
    ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
    Pump();
    server_->AddJob(1);
    server_->AddJob(2);
    received_.clear();
    // The entry outlives the server of each row, so the count is set anew for every case and
    // nothing carries over from the row before.
    entry_.Record().jobsWatched = c.jobsWatched;
    // The event is set only after the start, so that the start's own queries do not meet it. It
    // goes back to 0 before the next row starts.
    printer_.encapsulator->eventCode = c.event;
    PostMessage(server_->Window(), kMsgDeviceStatus, c.kind, 0);
    Pump();
    EXPECT_EQ(Notes(), c.notes) << c.what;
    EXPECT_EQ(server_->Jobs().size(), c.jobsLeft) << c.what;
    printer_.encapsulator->eventCode = 0;
    server_.reset();
  }
}

TEST_F(StatusServerTest, AStartDuringAStepIsReplayedAtItsEnd) {
  MakeServer();
  int nested = 0;
  printer_.encapsulator->duringQuery = [&](std::int32_t kind) {
    // The hook runs inside the query, in the middle of the monitoring step. The counter lets it
    // fire once; without it the replayed step would ask for yet another start, and so on without
    // end.
    if (kind == 2 && nested++ == 0) server_->Handle(kMsgMonitor, 1, 0);
  };
  ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
  // The nested start did not run inside the step.
  EXPECT_EQ(printer_.encapsulator->calls,
            (std::vector<std::string>{"Register1030", "FindState2", "FindState16", "FindState17"}));
  Pump();
  // The replay makes the three queries again but does not register for traps a second time.
  EXPECT_EQ(printer_.encapsulator->calls,
            (std::vector<std::string>{"Register1030", "FindState2", "FindState16", "FindState17", "FindState2",
                                      "FindState16", "FindState17"}));
  EXPECT_EQ(Count(kNoteState), 2u);
}

TEST(StatusServerCommunicationTest, WritesTheTenBytesAndTellsTheMainWindow) {
  lumaro::test::TestRoot root;
  carepanel_test::CopySimulatedCapabilities();
  carepanel_test::DefineModelPrinter(u"Filed", u"C:\\CT.PRN", "Lumaro QX 2040");
  std::vector<Received> received;
  g_received = &received;
  HWND main = RecordingWindow();
  // The printer's port is a file, so the bytes sent to it can be compared afterwards.
  PrinterEntry entry(u"Filed", u"Lumaro QX 2040", u"C:\\CT.PRN", 37);
  PrinterEntry missing(u"Nobody", u"Lumaro QX 2040", u"C:\\NONE.PRN", 37);
  {
    StatusServer server(entry, SelectModelRecord(37), main);
    ASSERT_TRUE(server.Create());
    ASSERT_TRUE(server.CommunicationTest());
    StatusServer refused(missing, SelectModelRecord(37), main);
    // Creating a server succeeds even for an unknown printer. Only the communication test refuses
    // it.
    ASSERT_TRUE(refused.Create());
    EXPECT_FALSE(refused.CommunicationTest());  // a printer the spooler does not know: nothing written
    Pump();
  }
  g_received = nullptr;
  // One message in all: the successful test told the main window, and the refused one told it
  // nothing.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, kMsgRecreate);
  EXPECT_EQ(received[0].lParam, reinterpret_cast<LPARAM>(&entry));
  const std::string expected = root.HostPath("C:\\EXPECTED.BIN");
  const char bytes[10] = {0x1B, 0x45, 0, 0, 0, 0, 0, 0, 0x1B, 0x45};
  // The unnamed stream is destroyed at the end of this statement, which closes the file before cmp
  // reads it.
  std::ofstream(expected, std::ios::binary).write(bytes, sizeof bytes);
  const std::string command = "cmp " + root.HostPath("C:\\CT.PRN") + " " + expected;
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(root.HostPath("C:\\NONE.PRN")));
}

TEST_F(StatusServerTest, PublishesItsWindow) {
  MakeServer();
  const std::u16string key = server_->PublishedKey();
  EXPECT_EQ(key, u"MFG:Lumaro;MDL:QX 2040;CMD:PCL;,LPT1");
  std::int32_t error = 0;
  PerMachine machine(&error);
  // 7 is the default for a key that is absent. Reading the window's value here shows that the
  // server stored one, and the 0 read after its destruction shows that the key is cleared and not
  // removed.
  EXPECT_EQ(machine.RetrieveOrStoreDWord(key.c_str(), 7), server_->Window().Value());
  server_.reset();
  EXPECT_EQ(machine.RetrieveOrStoreDWord(key.c_str(), 7), 0u);
}

// Alerts the status monitor shows modeless.
constexpr std::uint32_t kModelessAlert = 0x00002242;
constexpr std::uint32_t kModelessAlert2 = 0x00002243;

// While the printer's status monitor shows an alert, a status end and a
// communication report wait for its answer; stopping removes the alert.
TEST_F(StatusServerTest, AShowingAlertDefersTheStatusEndAndTheCommunicationReport) {
  const struct {
    const char* what;
    UINT message;
    WPARAM wParam;
    std::size_t statusEnds;  // notification 4 after the answer
    std::size_t reports;     // 1049 to the main window after the answer
  } cases[] = {
      {"status end", kMsgStatusEnded, 0, 1, 0},
      {"communication problem", kMsgCommProblem, 1, 0, 1},
  };
  ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
  for (const auto& c : cases) {
    MakeServer();
    ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
    Pump();
    // The monitor handle is taken from the record after each start, since every case has a new
    // server.
    MonHandle* monitor = entry_.Record().monHandle;
    ASSERT_NE(monitor, nullptr);
    MonDoError(monitor, kModelessAlert, 3, 37, page_, u"status.cpp", 0);
    ASSERT_EQ(MonDialogActive(monitor), 1) << c.what;
    received_.clear();
    PostMessage(server_->Window(), c.message, c.wParam, 0);
    Pump();
    EXPECT_EQ(Count(kNoteStatusEnded), 0u) << c.what << ": nothing while the alert shows";
    auto reports = [&] {
      std::size_t n = 0;
      for (const auto& r : received_) n += r.message == kMsgRecreate;
      return n;
    };
    EXPECT_EQ(reports(), 0u) << c.what;
    // The alert goes before the answer is posted, so that the server finds none showing when it
    // handles the message and can let the waiting work through.
    MonRemoveDialog(monitor);
    PostMessage(server_->Window(), kMsgAlertAnswered, 1, 0);
    Pump();
    // What waited is delivered once and as its own kind. A status end gives one notification 4 and
    // no report, and a communication problem gives the reverse.
    EXPECT_EQ(Count(kNoteStatusEnded), c.statusEnds) << c.what;
    EXPECT_EQ(reports(), c.reports) << c.what;

    MonDoError(monitor, kModelessAlert2, 3, 37, page_, u"status.cpp", 0);
    ASSERT_EQ(MonDialogActive(monitor), 1) << c.what;
    server_->StopMonitoring();
    EXPECT_EQ(MonDialogActive(monitor), 0) << c.what << ": stopping removes the alert";
    server_.reset();
  }
}

TEST_F(StatusServerTest, TheTestAutomationWindowHearsPagesAndStatusEnds) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "RBRuntime";
  RegisterClass(&wc);
  HWND automation =
      CreateWindowEx(0, "RBRuntime", "STCCRNT.MST", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU(), HINSTANCE(), nullptr);
  MakeServer();
  ASSERT_TRUE(server_->StartMonitoring(page_, kBase));
  Pump();
  auto heard = [&](UINT message) {
    std::size_t n = 0;
    for (const auto& r : received_) n += r.message == message;
    return n;
  };
  printer_.encapsulator->eventCode = 5;
  PostMessage(server_->Window(), kMsgDeviceStatus, 3, 0);
  Pump();
  EXPECT_EQ(heard(WM_USER), 0u) << "automation is off until 1039";
  // The two messages are handled in the order posted, so automation is already on when the device
  // status arrives.
  PostMessage(server_->Window(), kMsgTestAutomation, 0, 0);
  PostMessage(server_->Window(), kMsgDeviceStatus, 3, 0);
  Pump();
  // The count is 1 and not 2, so the page done before automation was on is not made up for later.
  EXPECT_EQ(heard(WM_USER), 1u) << "a page done";
  received_.clear();
  PostMessage(server_->Window(), kMsgStatusEnded, 0, 0);
  Pump();
  EXPECT_EQ(heard(WM_USER + 1), 1u) << "a status end";
  printer_.encapsulator->eventCode = 0;
  // Destroyed here so that servers of later tests in this process cannot find it.
  DestroyWindow(automation);
}

}  // namespace
}  // namespace carepanel
