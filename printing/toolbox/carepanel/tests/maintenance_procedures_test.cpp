// The maintenance procedures' request sequences, per record and procedure,
// with every dialog answered as a person would; their failures; the cancel
// flag and the timed pumps.
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

#include "platform/user/modal_loop.h"
#include "printing/toolbox/carepanel/maintenance/maintenance_actions.h"
#include "printing/toolbox/carepanel/maintenance/maintenance_procedures.h"
#include "printing/toolbox/carepanel/service_requests.h"
#include "printing/toolbox/carepanel/tests/maintenance_fixture.h"
#include "printing/toolbox/carepanel/tests/toolbox_peer.h"
#include "printing/ui/alertmon/mon_handle.h"

namespace carepanel_test {
namespace {

using carepanel::ProcedureContext;
using carepanel::ProcedureOutcome;
using Strings = std::vector<std::string>;
using Procedure = ProcedureOutcome (*)(const ProcedureContext&);

// Each unit is cut to a char, which is right only for ASCII text such as the source file name
// compared below. The input must be non-null and end in a zero unit.
std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text != 0; ++text) out.push_back(static_cast<char>(*text));
  return out;
}

TEST_F(MaintenanceTest, RequestSequencesByRecordAndProcedure) {
  struct Case {
    const char* what;
    Procedure procedure;
    std::uint16_t model;
    int photoPen;
    // In the full cleaning with levels, 1401 leads to 109, 110, 111, then 1400 to 109, 101, 111,
    // then 1402 to 109, 102, 111. The last 1402 answers the closing dialog and adds no request.
    std::vector<std::vector<int>> answers;
    // Requests are compared as text in order, with the arguments in parentheses. A 109 opens each
    // group that reaches the device and a 111 closes it.
    Strings requests;
    std::size_t dialogs;
    // kRefused is expected only where the first dialog is declined and nothing was sent. A refusal
    // at a later dialog still gives kRan: the pattern alignment runs two passes, has its seventh
    // dialog answered with 2, and reports kRan.
    ProcedureOutcome outcome;
  } cases[] = {
      {"cleaning, record A", carepanel::RunCleaning, 30, 0, {{1401}}, {"109", "106(2177)", "111"}, 1,
       ProcedureOutcome::kRan},
      {"cleaning, record A with a photo pen", carepanel::RunCleaning, 30, 1, {{1401}}, {"109", "106(2178)", "111"}, 1,
       ProcedureOutcome::kRan},
      {"cleaning, record C, refused", carepanel::RunCleaning, 35, 0, {{2}}, {}, 1, ProcedureOutcome::kRefused},
      {"cleaning with levels, record D, to the end",
       carepanel::RunCleaningWithLevels,
       37,
       0,
       {{1401}, {1400}, {1402}, {1402}},
       {"109", "110", "111", "109", "101", "111", "109", "102", "111"},
       4,
       ProcedureOutcome::kRan},
      {"cleaning with levels, the second dialog refused", carepanel::RunCleaningWithLevels, 37, 0, {{1401}, {1433}},
       {"109", "110", "111"}, 2, ProcedureOutcome::kRan},
      {"cleaning with levels, the first dialog cancelled", carepanel::RunCleaningWithLevels, 37, 0, {{2}}, {}, 1,
       ProcedureOutcome::kRefused},
      {"test page, record D", carepanel::RunTestPage, 37, 0, {{1}}, {"109", "106(2104)", "111"}, 1,
       ProcedureOutcome::kRan},
      {"test page, record A", carepanel::RunTestPage, 30, 0, {{1}}, {"109", "106(2112)", "111"}, 1,
       ProcedureOutcome::kRan},
      {"test page cancelled", carepanel::RunTestPage, 30, 0, {{2}}, {}, 1, ProcedureOutcome::kRefused},
      {"pattern alignment twice, then refused",
       carepanel::RunPatternAlignment,
       30,
       0,
       {{1409}, {1410, 1431, 955}, {1409}, {1409}, {1415, 1426, 955}, {1409}, {2}},
       {"109", "103(0,0)", "104(0,0)", "106(2175)", "111", "103(0,-60)", "104(0,60)", "109", "106(2176)", "111",
        "109", "103(0,0)", "104(0,0)", "106(2175)", "111", "103(0,0)", "104(0,0)", "109", "106(2176)", "111"},
       7,
       ProcedureOutcome::kRan},
      {"pattern alignment, the choice cancelled", carepanel::RunPatternAlignment, 35, 0, {{1409}, {1410, 2}},
       {"109", "103(0,0)", "104(0,0)", "106(2175)", "111"}, 2, ProcedureOutcome::kRan},
      {"device alignment, record D", carepanel::RunDeviceAlignment, 37, 0, {{1409}}, {"109", "122", "111"}, 1,
       ProcedureOutcome::kRan},
      {"device alignment refused with OK", carepanel::RunDeviceAlignment, 37, 0, {{1}}, {}, 1,
       ProcedureOutcome::kRefused},
      {"automatic alignment, record D", carepanel::RunAutomaticAlignment, 37, 0, {}, {"109", "106(2179)", "106(2180)",
       "111"}, 0, ProcedureOutcome::kRan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    // The pen changes the command for the same model: record A sends 2177 with 0 here and 2178
    // with 1.
    printer_.encapsulator->photoPen = c.photoPen;
    // Assigning replaces the whole queue, so clicks left over from one case cannot answer the
    // dialogs of the next.
    answers_.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(c.procedure(Context(c.model)), c.outcome);
    EXPECT_EQ(Requests(), c.requests);
    EXPECT_EQ(seen_.size(), c.dialogs);
    EXPECT_TRUE(boxes_.empty());
    // A procedure can leave its service state set, as the test page does in the next test, so each
    // case starts from a reset one.
    server_->ResetServiceState();
  }
}

TEST_F(MaintenanceTest, ARecordWhoseTestPageFieldIsNotOneSendsRequest114) {
  // The record is copied so that the change stays out of the shared model table. The copy is a
  // local that context.model points to, and it has to outlive the call.
  carepanel::ModelResourceRecord other = *carepanel::SelectModelRecord(37);
  other.testPageRequest = 0;
  ProcedureContext context = Context(37);
  context.model = &other;
  answers_ = {{1}};
  EXPECT_EQ(carepanel::RunTestPage(context), ProcedureOutcome::kRan);
  // Only the request number changes from the 106 of the unmodified record; the command 2104 and
  // the surrounding 109 and 111 stay the same.
  EXPECT_EQ(Requests(), (Strings{"109", "114(2104)", "111"}));
  EXPECT_EQ(entry_.Record().serviceState, carepanel::kServiceTestPage);
}

TEST_F(MaintenanceTest, CleaningWithLevelsPumpsAndCleansAgainFromItsClosingDialog) {
  answers_ = {{1401}, {1400}, {1402}, {1402}};
  EXPECT_EQ(carepanel::RunCleaningWithLevels(Context(37)), ProcedureOutcome::kRan);
  // The size is asserted first because the tick checks use fixed positions: 2 and 5 are the 111
  // that ends a level, 3 and 6 the 109 that starts the next.
  ASSERT_EQ(Requests().size(), 9u);
  EXPECT_GE(TicksBetween(2, 3), 1000u) << "at least 1000 ms after the first level";
  EXPECT_GE(TicksBetween(5, 6), 1000u) << "and after the second";
  EXPECT_EQ(entry_.Record().serviceState, carepanel::kServiceIdle) << "the end waits with state 0";
  EXPECT_EQ(seen_[3].caption, "Clean the Print Cartridges");
  // Answering the closing dialog with 1402 does not clean again inside the call. It posts 1040 to
  // the main window with 51, the mode that RunMaintenanceAction takes for cleaning, so exactly one
  // message is expected.
  const std::vector<MSG> again = Posted(1040);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].wParam, 51u);
  EXPECT_EQ(again[0].lParam, 12);
}

TEST_F(MaintenanceTest, TheLongPumpTakesTwelveSecondsAndHandlesWhatArrives) {
  answers_ = {{1401}, {1400}, {1402}, {1433}};
  bool handled = false;
  onDialog_ = [&](HWND) {};
  // The hook acts while the third level's request is being handled, after both 1000 ms pumps. The
  // message is therefore already queued when the 12000 ms pump starts.
  printer_.encapsulator->duringControl = [&](std::int32_t code) {
    if (code != carepanel::kCleanLevel3) return;
    // The callback does nothing; the timer exists to keep messages arriving every 100 ms, so the
    // pump has to reach its end while it is still dispatching.
    SetTimer(page_, 77, 100, [](HWND, UINT, UINT_PTR, DWORD) {});
    PostMessage(page_, WM_USER + 99, 0, 0);
  };
  // The page's window procedure sees the posted message inside the pump.
  SetWindowLongPtr(page_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&handled));
  // The procedure cannot capture either, so it reaches the flag through the window's user data,
  // which has to be set before the procedure is swapped. The unary plus turns the lambda into the
  // function pointer that the cast needs.
  SetWindowLongPtr(page_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                     if (m == WM_USER + 99) *reinterpret_cast<bool*>(GetWindowLongPtr(w, GWLP_USERDATA)) = true;
                     return DefWindowProc(w, m, wp, lp);
                   }));
  const DWORD before = GetTickCount();
  EXPECT_EQ(carepanel::RunCleaningWithLevels(Context(37)), ProcedureOutcome::kRan);
  // The ticks come from the scaled root clock, so 14000 ms take about 280 ms of real time at scale
  // 50.
  EXPECT_GE(GetTickCount() - before, 14000u) << "1000 + 1000 + 12000 ms of the root clock";
  EXPECT_TRUE(handled) << "a message posted during the 12000 ms pump is handled within it";
  KillTimer(page_, 77);
}

TEST_F(MaintenanceTest, ACancelAtTheDeviceSkipsTheRemainingDialogs) {
  answers_ = {{1401}, {1400}, {1402}, {1402}};
  // Posting leaves the cancel in the server window's queue until messages are next dispatched.
  // Level 2 therefore still finishes with its 111, and the cancel takes effect only before the
  // third dialog.
  printer_.encapsulator->duringControl = [&](std::int32_t code) {
    // Kind 7 while no job is watched: the server's cancel flag.
    if (code == carepanel::kCleanLevel2) PostMessage(server_->Window(), carepanel::kMsgDeviceStatus, 7, 0);
  };
  EXPECT_EQ(carepanel::RunCleaningWithLevels(Context(37)), ProcedureOutcome::kRan);
  EXPECT_EQ(Requests(), (Strings{"109", "110", "111", "109", "101", "111"}));
  EXPECT_EQ(seen_.size(), 2u) << "dialogs 166 and 167 are skipped";
  EXPECT_EQ(entry_.Record().serviceState, carepanel::kServiceIdle);
  // The 1040 message comes from the closing dialog, which is not shown after a cancel, so nothing
  // may be posted.
  EXPECT_TRUE(Posted(1040).empty());
}

TEST_F(MaintenanceTest, AClosingToolboxEndsTheCleaningAtItsNextStep) {
  answers_ = {{1401}, {1400}, {1402}, {1402}};
  bool closing = false;
  printer_.encapsulator->duringControl = [&](std::int32_t code) {
    // The flag turns true in the middle of the first level. Its closing 111 is still sent, and the
    // procedure stops before the second dialog, so only one is seen.
    if (code == carepanel::kCleanLevel1) closing = true;
  };
  ProcedureContext context = Context(37);
  // The callback reads the local flag by reference, so the procedure sees the change made during
  // its own request.
  context.closing = [&] { return closing; };
  EXPECT_EQ(carepanel::RunCleaningWithLevels(context), ProcedureOutcome::kRan);
  EXPECT_EQ(Requests(), (Strings{"109", "110", "111"}));
  EXPECT_EQ(seen_.size(), 1u);
}

// Each case makes one request number fail and checks both the cleanup and the alert. The requests
// end in 111 even when the opening 109 fails, so the device is released on every failing path
// listed here.
TEST_F(MaintenanceTest, FailuresEndTheProcedureWithTheModelsAlert) {
  struct Case {
    const char* what;
    Procedure procedure;
    std::uint16_t model;
    std::vector<std::vector<int>> answers;
    std::int32_t failing;  // the request that fails
    std::int32_t answer;   // with this result
    // The level matters only to some procedures: at level 2 the plain cleaning still raises its
    // alert, while the cleaning with levels stays silent. At level 1 the latter reports -5 but not
    // -6.
    std::uint32_t level;   // management status level
    Strings requests;
    bool alert;
    // The line tells which procedure raised the alert. keepCancel and code follow the model
    // instead: 0 and 0x16041C21 for model 30, 1 and 0x26041A20 for model 37.
    std::uint16_t line, keepCancel;
    std::uint32_t code;
  } cases[] = {
      {"cleaning A", carepanel::RunCleaning, 30, {{1401}}, 106, -5, 1, {"109", "106(2177)", "111"}, true, 221, 0,
       0x16041C21},
      {"cleaning A, cancelled, still reported", carepanel::RunCleaning, 30, {{1401}}, 106, -6, 1,
       {"109", "106(2177)", "111"}, true, 221, 0, 0x16041C21},
      {"cleaning A at level 2, still reported", carepanel::RunCleaning, 30, {{1401}}, 109, -5, 2, {"109", "111"}, true,
       221, 0, 0x16041C21},
      {"cleaning with levels", carepanel::RunCleaningWithLevels, 37, {{1401}, {1400}}, 101, -5, 1,
       {"109", "110", "111", "109", "101", "111"}, true, 985, 1, 0x26041A20},
      {"cleaning with levels, cancelled", carepanel::RunCleaningWithLevels, 37, {{1401}}, 110, -6, 1,
       {"109", "110", "111"}, false, 0, 0, 0},
      {"cleaning with levels at level 2", carepanel::RunCleaningWithLevels, 37, {{1401}}, 110, -5, 2,
       {"109", "110", "111"}, false, 0, 0, 0},
      {"test page", carepanel::RunTestPage, 37, {{1}}, 111, -5, 1, {"109", "106(2104)", "111", "111"}, true, 1062, 1,
       0x26041A20},
      {"pattern alignment, the second page", carepanel::RunPatternAlignment, 30, {{1409}, {1410, 1421, 955}}, 109, -5,
       1, {"109", "111"}, true, 1432, 0, 0x16041C21},
      {"device alignment", carepanel::RunDeviceAlignment, 37, {{1409}}, 122, -5, 1, {"109", "122", "111"}, true, 2164,
       1, 0x26041A20},
      {"automatic alignment at level 2", carepanel::RunAutomaticAlignment, 30, {}, 106, -6, 2,
       {"109", "106(2179)", "111"}, true, 151, 0, 0x16041C21},
  };
  MonHandle* monitor = entry_.Record().monHandle;
  ASSERT_NE(monitor, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    // The alert of the previous case is taken down and its line and code zeroed. Otherwise a case
    // that expects no alert would find the old line and fail.
    MonRemoveDialog(monitor);
    monitor->line = 0;
    monitor->code = 0;
    answers_.assign(c.answers.begin(), c.answers.end());
    // Clear() leaves the scripted results alone, so they are emptied here and exactly one request
    // fails per case. When 111 itself is the failing one, it appears twice in the expected list.
    printer_.encapsulator->controlAnswers.clear();
    printer_.encapsulator->controlAnswers[c.failing] = c.answer;
    entry_.Record().deviceState.statusLevel = c.level;
    // A non-zero start value is needed: the check for 0 after the run then proves that the
    // procedure cleared the count.
    entry_.Record().eventsPending = 5;
    c.procedure(Context(c.model));
    // The pattern's first page fails at its 109 too: only the first run counts here.
    Strings requests = Requests();
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(entry_.Record().eventsPending, 0u) << "the pending events cleared";
    if (c.alert) {
      EXPECT_EQ(monitor->code, c.code);
      EXPECT_EQ(monitor->line, c.line);
      EXPECT_EQ(monitor->keep_cancel, c.keepCancel);
      EXPECT_EQ(Narrow(monitor->source_file), "stsfunc");
      EXPECT_EQ(monitor->model, c.model);
    } else {
      EXPECT_EQ(monitor->line, 0) << "no alert";
    }
    server_->ResetServiceState();
  }
}

TEST_F(MaintenanceTest, ActionsRunTheModelsEntriesInsideTheAlignmentStates) {
  struct Case {
    const char* what;
    std::int32_t mode;
    std::uint16_t model;
    std::vector<std::vector<int>> answers;
    // kNotStarted covers both a dialog the person declined and a mode without a procedure for the
    // model. The two differ only in whether a dialog was answered, and neither sends a request.
    carepanel::ActionResult result;
    Strings requests;
  } cases[] = {
      {"mode 1, the test page", 1, 37, {{1}}, carepanel::ActionResult::kDone, {"109", "106(2104)", "111"}},
      {"mode 51 on record A, the plain cleaning", 51, 30, {{1401}}, carepanel::ActionResult::kDone,
       {"109", "106(2177)", "111"}},
      {"mode 51 refused", 51, 30, {{2}}, carepanel::ActionResult::kNotStarted, {}},
      {"mode 53, the automatic alignment", 53, 37, {}, carepanel::ActionResult::kDone,
       {"109", "106(2179)", "106(2180)", "111"}},
      {"mode 50 on record D, the device's alignment", 50, 37, {{1409}}, carepanel::ActionResult::kDone,
       {"109", "122", "111"}},
      {"mode 202, an empty entry", 202, 37, {}, carepanel::ActionResult::kNotStarted, {}},
      {"mode 203, an empty entry", 203, 30, {}, carepanel::ActionResult::kNotStarted, {}},
      {"mode 201 is no action", 201, 30, {}, carepanel::ActionResult::kNotStarted, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    answers_.assign(c.answers.begin(), c.answers.end());
    // The mode and the context's model together select the procedure. Mode 50 on model 37 gives
    // the device alignment with its 122, and mode 51 on model 30 the plain cleaning with 2177.
    EXPECT_EQ(carepanel::RunMaintenanceAction(c.mode, Context(c.model)), c.result);
    EXPECT_EQ(Requests(), c.requests);
    server_->ResetServiceState();
  }
}

TEST_F(MaintenanceTest, TheAlignmentStateIsOneDuringTheAlignmentAndTwoAfter) {
  std::vector<std::int32_t> states;
  // atoi returns 0 for text that is not a number, so a failed reading shows up as 0 and cannot
  // pass for state 1 or 2.
  auto read = [&] { states.push_back(std::atoi(Peer({"align-state", "LPT1:"}).c_str())); };
  // The state is read from inside each send-command request, which is the only moment it can be
  // observed while the alignment is running. Two such requests give the two 1s, and the read after
  // the call gives the 2.
  printer_.encapsulator->duringControl = [&](std::int32_t code) {
    if (code == carepanel::kSendCommand) read();
  };
  EXPECT_EQ(carepanel::RunMaintenanceAction(54, Context(37)), carepanel::ActionResult::kDone);
  read();
  EXPECT_EQ(states, (std::vector<std::int32_t>{1, 1, 2}));
}

// This test does without the fixture and its clock scale of 50, so the 2000 ms pump really lasts
// about two seconds, long enough to compare processor time with elapsed time.
TEST(TimedPump, WaitsWithoutSpinning) {
  lumaro::test::TestRoot root;
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  // The elapsed time is taken from steady_clock, not from the root clock that the pump itself
  // waits on, so the two check each other.
  const auto start = std::chrono::steady_clock::now();
  carepanel::DispatchMessagesFor(2000);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  getrusage(RUSAGE_SELF, &after);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  // User and system time are added, since a polling loop could spend its time in either.
  const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                     seconds(before.ru_stime);
  EXPECT_GE(wall, 1.9) << "the root clock runs at real speed";
  // For a two second wait the limit is about 0.5 s of processor time. A loop that polled without
  // sleeping would use nearly the full two seconds.
  EXPECT_LT(cpu, wall / 4) << "cpu " << cpu << " s of " << wall << " s";
}

}  // namespace
}  // namespace carepanel_test
