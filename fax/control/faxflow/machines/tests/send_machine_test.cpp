// The send machine against the simulated device: tasks of the PC fax queue
// taken when due, sent, redialled, refused, blocked and cancelled, each
// ending in the log queue with its result.
#include <gtest/gtest.h>

#include "fax/control/faxflow/machines/tests/machine_fixture.h"
#include "platform/dialog/scripted_input.h"

namespace faxflow::test {
namespace {

// Drives the send machine against the simulated device and reads the outcome back from the queue
// files. A test scripts the device, starts a host without its own timer, submits a task through
// the fixture and then ticks the machine until the log queue holds the expected number of events.
// Because the polling is done by hand, a test can change a control file or the device's script
// between the submit and the next tick. The log outlives a single task and even a restarted host,
// so tests that loop over cases carry a running count of logged events.
class SendMachineTest : public MachineTest {
 protected:
  // Rewrites the control file of task `handle` with `change`.
  void PatchTask(WORD handle, const std::function<void(Bytes&)>& change) {
    char file[32];
    std::snprintf(file, sizeof file, "C:\\FAXQ\\%04X0000.TSK", handle);
    Bytes bytes = ReadHostBytes(Host(file));
    // The file must hold its 383-byte header and at least one 128-byte record, so a change may
    // touch byte 383 without a check of its own. A failure here leaves only this helper; the
    // calling test runs on.
    ASSERT_GE(bytes.size(), 383u + 128u);
    change(bytes);
    // Opening the stream truncates the file, so a change may also lengthen or shorten the bytes.
    std::ofstream(Host(file), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }
  std::size_t Dials() { return DeviceTranscript("fax dial ").size(); }
  // The task's packed date and time, read by Python's datetime, lie about
  // `seconds` ahead of the root's local clock (which runs fast meanwhile).
  void ExpectDueIn(int seconds, const char* what) {
    std::vector<QueuedEvent> t = Queue("TASK");
    ASSERT_FALSE(t.empty()) << what;
    // The clock is read after the queue, so time that passes between the rescheduling and this
    // line can only make the task look closer, never further off. The slow start of Python comes
    // later and does not count.
    std::time_t now = lumaro::crt::time(nullptr);
    std::tm l = *lumaro::crt::localtime(&now);
    char script[512];
    // The packed words are taken apart bit by bit: a time word of 25541 is 12<<11 | 30<<5 | 5,
    // which is 12:30:10, as the seconds are stored halved. Subtracting full dates keeps the result
    // right across midnight.
    std::snprintf(script, sizeof script,
                  "python3 -c \"import datetime as d; p=lambda D,T: d.datetime((D>>9)+1980,D>>5&15,D&31,T>>11,T>>5&63,"
                  "(T&31)*2); print(int((p(%u,%u)-d.datetime(%d,%d,%d,%d,%d,%d)).total_seconds()))\"",
                  t[0].date, t[0].time, l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, l.tm_hour, l.tm_min, l.tm_sec);
    int ahead = std::atoi(Shell(script).c_str());
    EXPECT_LE(ahead, seconds) << what << ": due " << ahead << " s ahead";
    // The 40 s of slack are clock seconds; at the fixture's scale of 200 they last 0.2 s of real
    // time. For a delay of 120 the accepted range is 80 to 120.
    EXPECT_GE(ahead, seconds - 40) << what << ": due " << ahead << " s ahead";
  }
  // A fax send session of the test's own client, configured for `dial`.
  HWND OwnSend(const std::string& dial) {
    HWND session{};
    EXPECT_EQ(vdiUpDnCreate(client_, 1, manager_->hwnd(), WM_USER + 9, 0xFF00, &session), 0);
    UpDnDownloadParms d{};
    std::snprintf(d.path, sizeof d.path, "%s", "C:\\FAXIMG\\S0000009");
    std::snprintf(d.dial, sizeof d.dial, "%s", dial.c_str());
    EXPECT_EQ(vdiUpDnCfgDownload(session, &d), 0);
    return session;
  }
  // Ticks until the log holds `n` events; their last.
  QueuedEvent Logged(std::size_t n = 1) {
    // TickUntil gives up after 400 ticks of about 20 ms each, some 8 s of real time. On a timeout
    // the event returned below may be an empty one whose status is 0, the same as a completed fax,
    // so this expectation is what reveals the failure.
    EXPECT_TRUE(TickUntil([&] { return LogHas(n); })) << "nothing logged";
    std::vector<QueuedEvent> log = Queue("LOG");
    return log.size() >= n ? log[n - 1] : QueuedEvent{};
  }
};

TEST_F(SendMachineTest, ATaskDueIsSentAndLoggedWithItsConnectTimeAndJob) {
  ASSERT_GT(SubmitPages("5550123", 2), 0);
  Script("fax remote REMOTE-77");
  StartHost();
  QueuedEvent e = Logged();
  EXPECT_EQ(e.status, 0) << "completed";
  EXPECT_GT(e.connect_seconds, 0u);
  EXPECT_EQ(e.job, 1001u) << "the device's first job number";
  EXPECT_EQ(e.station, "REMOTE-77") << "the remote station of object 74";
  EXPECT_TRUE(Queue("TASK").empty());
  // MakePages draws 120 rows, and the device reports 60 rows at 200 by 100: the page goes out with
  // half its rows at half the vertical resolution.
  EXPECT_EQ(SentInfo(1), "2 1728 1 60 200 100") << "page 1 kept by the device";
  EXPECT_EQ(SentInfo(2), "2 1728 1 60 200 100") << "page 2 kept by the device";
  EXPECT_EQ(Shell("cat " + DeviceFile("dial.txt")), "5550123\nmode 2\n") << "PC files only";
  EXPECT_EQ(CurrentSendState(), SendState::kReady);
}

TEST_F(SendMachineTest, TasksThatCannotBeSentEndWithFive) {
  struct Case {
    const char* what;
    std::function<LONG()> submit;
    std::function<void(Bytes&)> patch;
  } cases[] = {
      {"a task with cover text",
       [&] { return SubmitPages("5550123"); },
       [](Bytes& b) {
         b[137] = 1;
         const char text[] = "Hello";
         // The text takes 6 bytes with its terminating zero and pushes the record from 383 to 389.
         // The offset at byte 10 has to follow, or it would point into the text. The data pointer
         // is fetched again after the insert because the vector may have moved.
         b.insert(b.begin() + 383, text, text + sizeof text);
         lumaro::StoreLE16(b.data() + 10, static_cast<std::uint16_t>(383 + sizeof text));
       }},
      {"a task with a record of file type 0", [&] { return SubmitPages("5550123"); }, [](Bytes& b) { b[383] = 0; }},
      {"a task with two records",
       [&] {
         MakePages("S0000002", 1);
         MakePages("S0000003", 1);
         return Submit("5550123", {Record(2, 1, "C:\\FAXIMG\\S0000002.1"), Record(2, 1, "C:\\FAXIMG\\S0000003.1")}, 2);
       },
       nullptr},
      {"a document-tray task without records", [&] { return Submit("5550123", {}, 0, 1, true); }, nullptr},
  };
  StartHost();
  std::size_t n = 0;
  for (const Case& c : cases) {
    LONG handle = c.submit();
    ASSERT_GT(handle, 0) << c.what;
    // No tick or message pump runs between the submit and this patch, so the machine first meets
    // the task in its altered form.
    if (c.patch) PatchTask(static_cast<WORD>(handle), c.patch);
    QueuedEvent e = Logged(++n);
    EXPECT_EQ(e.status, 5) << c.what;
    EXPECT_EQ(Dials(), 0u) << c.what << ": nothing dialled";
    EXPECT_EQ(CurrentSendState(), SendState::kReady) << c.what;
  }
}

TEST_F(SendMachineTest, ADelayFromTheDeviceReschedulesTheTaskAndTheMachineStaysReady) {
  ASSERT_GT(SubmitPages("5550123"), 0);
  Script("set 1.3.7.2.5 0x1005A");  // 90 in the low 16 bits
  StartHost();
  host_->Tick();
  std::time_t now = lumaro::crt::time(nullptr);
  std::tm local = *lumaro::crt::localtime(&now);
  std::vector<QueuedEvent> tasks = Queue("TASK");
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].status, 1) << "still queued";
  EXPECT_EQ(Dials(), 0u);
  EXPECT_EQ(CurrentSendState(), SendState::kReady);
  // Due about 90 s from now (2-s units; the clock runs fast).
  auto seconds = [](WORD t) { return (t >> 11) * 3600 + ((t >> 5) & 63) * 60 + (t & 31) * 2; };
  // Adding a day before the modulo covers a due time past midnight: at 23:59:00 with the task due
  // at 00:00:30, 30 - 86340 + 86400 gives 90.
  int ahead = (seconds(tasks[0].time) - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) + 86400) % 86400;
  // The lower bound leaves 30 clock seconds, 0.15 s of real time, between the rescheduling and the
  // reading of the clock. The upper bound of 92 leaves room for one 2-s unit.
  EXPECT_GE(ahead, 60);
  EXPECT_LE(ahead, 92);
  EXPECT_TRUE(Queue("LOG").empty());
}

TEST_F(SendMachineTest, LineFailuresRedialAsTheDeviceAllowsThenEnd) {
  struct Case {
    const char* what;
    const char* script;
    const char* flags;      // object 61
    const char* redials;    // object 59 (busy) or parameter 143 (no answer)
    bool parameter;
    std::vector<WORD> dial_counts;  // seen in the task queue between the dials
    SHORT result;
    int delay;  // object 58: seconds to the next dial
  } cases[] = {
      {"busy with redial and at most 2", "fax send busy", "3", "2", false, {1, 2}, 133, 120},
      {"busy without redial after busy", "fax send busy", "1", "2", false, {}, 133, 0},
      {"no answer with at most 1 from parameter 143", "fax send noanswer", "1", "1", true, {1}, 134, 0},
      {"no dial tone", "fax send nodialtone", "3", "2", false, {}, 135, 0},
      {"no document", "fax send nodocument", "3", "2", false, {}, 138, 0},
  };
  StartHost();
  std::size_t n = 0;
  for (const Case& c : cases) {
    Script(c.script);
    Script(std::string("set 1.1.9.1.1.2 ") + c.flags);
    Script("set 1.3.7.1.14 " + std::to_string(c.delay));
    if (c.parameter) Script(std::string("param 143 ") + c.redials);
    else Script(std::string("set 1.3.7.2.4 ") + c.redials);
    // Dials made by earlier cases stay in the transcript, so the case is judged by the difference
    // from here.
    std::size_t dials_before = Dials();
    ASSERT_GT(SubmitPages("5550123"), 0) << c.what;
    for (WORD count : c.dial_counts) {
      // The count is caught while the task waits in the queue between two dials. A delay of 120 s
      // passes in 0.6 s of real time, well within what TickUntil allows.
      EXPECT_TRUE(TickUntil([&] {
        std::vector<QueuedEvent> t = Queue("TASK");
        return !t.empty() && t[0].dials == count;
      })) << c.what << ": dial count " << count;
      // The due time is checked only after the first dial, and only where the case sets a delay.
      if (count == 1 && c.delay) ExpectDueIn(c.delay, c.what);
    }
    QueuedEvent e = Logged(++n);
    EXPECT_EQ(e.status, c.result) << c.what;
    if (c.result != 138) {
      // The first dial is not a redial, hence the extra one: counts {1, 2} mean three dials, and
      // an empty list means one. The case without a document is left out of this check.
      EXPECT_EQ(Dials() - dials_before, c.dial_counts.size() + 1) << c.what;
    }
    EXPECT_TRUE(Queue("TASK").empty()) << c.what;
  }
}

TEST_F(SendMachineTest, ABusyDeviceLeavesTheTaskQueuedForTheNextPoll) {
  struct Case {
    const char* what;
    const char* script;
    const char* after;  // what makes the device take the next try
  } cases[] = {
      {"the start refused with the device busy", "job refuse -5 0x0001 1", "job normal"},
      {"the device busy after the dial block", "fax send devicebusy", "fax send normal"},
  };
  StartHost();
  std::size_t n = 0;
  for (const Case& c : cases) {
    ASSERT_GT(SubmitPages("5550123"), 0) << c.what;
    Script(c.script);
    std::size_t dials = Dials();
    host_->Tick();
    // This pumps messages but does not tick, so the machine cannot make a second try before the
    // queue is examined.
    EXPECT_TRUE(PumpUntil([&] { return CurrentSendState() == SendState::kReady; })) << c.what;
    // The state may already be Ready when the wait above begins; another 200 ms lets late messages
    // arrive before the task is declared still queued.
    PumpUntil([] { return false; }, 200);
    ASSERT_EQ(Queue("TASK").size(), 1u) << c.what;
    EXPECT_EQ(Queue("TASK")[0].status, 1) << c.what << ": still queued";
    EXPECT_EQ(Queue("LOG").size(), n) << c.what << ": nothing logged";
    // Zero or one dial is accepted, since the two cases turn the device busy at different points
    // of the start.
    EXPECT_LE(Dials() - dials, 1u) << c.what;
    Script(c.after);
    EXPECT_EQ(Logged(++n).status, 0) << c.what << ": the next poll sends it";
  }
}

// A transfer that cannot be created (the send channel held by another
// transfer) used to leave the task current for good, stalling the queue.
TEST_F(SendMachineTest, ATransferThatCannotBeCreatedEndsTheTaskAndTheQueueMovesOn) {
  Script("job silent");
  MakePages("S0000009", 1);
  HWND other = OwnSend("5550100");
  // The test's own transfer must be triggered before the machine's first tick, otherwise the
  // machine would get the channel.
  ASSERT_EQ(vdiUpDnTrigger(other), 0) << "the test's own send holds the channel";
  ASSERT_GT(SubmitPages("5550123"), 0);
  StartHost();
  EXPECT_EQ(Logged().status, 5);
  // The foreign session is destroyed before the second task is submitted, so that task finds the
  // channel free.
  vdiUpDnDestroy(other);
  Script("job normal");
  Script("fax clear");
  ASSERT_GT(SubmitPages("5550124"), 0);
  EXPECT_EQ(Logged(2).status, 0) << "the next task is sent";
}

TEST_F(SendMachineTest, AnAbortALostDeviceOrAShutdownEndsASendUnderWay) {
  enum class Act { kAbort, kUnplug, kShutdown };
  struct Case {
    const char* what;
    Act act;
    SHORT result;
    SendState after;
  } cases[] = {
      {"an abort asked through the queue by another process", Act::kAbort, 130, SendState::kReady},
      {"the device unplugged while pages go", Act::kUnplug, 131, SendState::kOff},
      {"the machines stopped while pages go", Act::kShutdown, 130, SendState::kOff},
  };
  std::size_t n = 0;
  for (const Case& c : cases) {
    Script("delay 7 2000");  // the pages go slowly
    StartHost();
    ASSERT_GT(SubmitPages("5550123", 3), 0) << c.what;
    // Acting only once the state is Active makes sure that a send is really under way, and not a
    // task still waiting in the queue.
    EXPECT_TRUE(TickUntil([] { return CurrentSendState() == SendState::kActive; })) << c.what;
    if (c.act == Act::kUnplug) Script("unplug");
    if (c.act == Act::kAbort) {
      // The request comes from a separate program, so it can reach the machine only through what
      // the processes share, not through this test's memory.
      EXPECT_EQ(Shell(std::string("'") + FAXFLOW_MACHINE_DEMO + "' abort"), "1\n") << c.what << ": the event's handle";
    }
    if (c.act == Act::kShutdown) {
      host_.reset();
      ++n;
      // There is no tick or pump between stopping the host and this check: the log entry has to be
      // written before the host's destructor returns.
      ASSERT_EQ(Queue("LOG").size(), n) << c.what;
      EXPECT_EQ(Queue("LOG").back().status, c.result) << c.what;
    } else {
      EXPECT_EQ(Logged(++n).status, c.result) << c.what;
    }
    // The state is read before the reset below, which would turn Ready into Off and hide the
    // difference between an abort and a lost device.
    EXPECT_EQ(CurrentSendState(), c.after) << c.what;
    // After the shutdown case this does nothing. For the others it stops the machines, so that the
    // next case starts a new host on a device that is plugged in, fast and on line again.
    host_.reset();
    Script("plug");
    Script("delay 7 0");
    PutDeviceOnLineForTest();
  }
}

// The machines' state is in the shared section, as another process maps it.
TEST_F(SendMachineTest, TheMachinesStateIsSeenInTheSharedSection) {
  StartHost();
  // The numbers below are byte offsets into the section, with the receive part starting at 244 and
  // its directory at 244 + 28 = 272. Moving or resizing a field of FctlSection therefore breaks
  // these checks, as it would any process that maps the section with the old layout.
  devgate::test::SectionView view("faxflow.FCTL05", sizeof(FctlSection));
  ASSERT_NE(view.bytes(), nullptr);
  EXPECT_EQ(view.Word(0), 1u) << "send: Ready";
  EXPECT_EQ(view.Word(4), host_->hwnd().Value()) << "the window's id";
  EXPECT_EQ(view.Word(8), 2024u);
  EXPECT_EQ(view.Word(12), 2025u);
  EXPECT_EQ(view.Word(208), 0xFFFFFFFFu) << "no current event";
  EXPECT_EQ(view.Word(244), 1u) << "receive: Armed";
  EXPECT_EQ(view.Word(244 + 8), 2026u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(view.bytes() + 244 + 28)), "C:\\FAXIMG\\R0000001");
  host_.reset();
  // The view is still mapped after the host is gone, which lets the test see that stopping writes
  // Off into both parts.
  EXPECT_EQ(view.Word(0), 0u) << "send: Off";
  EXPECT_EQ(view.Word(244), 0u) << "receive: Off";
}

TEST_F(SendMachineTest, ABlockedNumberAsksAndEndsWith136UnlessContinued) {
  Script("fax blocked 5550123");
  ASSERT_GT(SubmitPages("5550123"), 0);
  StartHost();
  host_->Tick();
  ASSERT_EQ(CurrentSendState(), SendState::kBlockedPrompt);
  HWND dialog = HWND::FromValue(Fctl()->send.blocked_dialog);
  ASSERT_TRUE(IsWindow(dialog));
  char text[64] = "";
  GetDlgItemText(dialog, kIdBlockedNumber, text, sizeof text);
  EXPECT_STREQ(text, "5550123");
  // Left alone for more than 60 s of the (fast) clock, the prompt gives up.
  DWORD opened = GetTickCount();
  // Waiting 61 s of the clock takes about 0.3 s of real time. The unsigned subtraction stays right
  // even if the tick count wraps. The tick after it gives the machine its chance to notice the
  // expiry.
  PumpUntil([&] { return GetTickCount() - opened > 61000; });
  host_->Tick();
  EXPECT_EQ(Logged().status, 136);
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(Dials(), 0u);

  ASSERT_GT(SubmitPages("5550123"), 0);
  host_->Tick();
  ASSERT_EQ(CurrentSendState(), SendState::kBlockedPrompt);
  lumaro::dialog::ClickDlgItem(HWND::FromValue(Fctl()->send.blocked_dialog), kIdContinue);
  EXPECT_EQ(Logged(2).status, 0) << "sent all the same";
  // The count covers the whole test: the prompt that expired added no dial, so the continued task
  // accounts for the only one.
  EXPECT_EQ(Dials(), 1u);
}

TEST_F(SendMachineTest, AColourPageTheDestinationRefusesIsLoggedAndMaySendInBlackAndWhite) {
  struct Case {
    const char* what;
    int button;  // 0: the prompt's own two-minute timer
    bool queued;
  } cases[] = {
      {"Cancel Fax", IDCANCEL, false},
      {"Send as B&W Now", IDOK, true},
      {"the two-minute timer", 0, true},
  };
  StartHost();
  std::size_t n = 0;
  for (const Case& c : cases) {
    Script("fax send colour");
    int prompts = 0;
    // The prompt is modal, so this responder runs nested inside the ticking done by Logged, and
    // that loop goes on only after the prompt has closed. With button 0 the responder returns
    // without a click and leaves the closing to the prompt's timer.
    lumaro::dialog::SetModalResponder(
        [&](HWND dialog) {
          ++prompts;
          // The machine takes nothing while the prompt is open: a tick and
          // the ended transfer's status change nothing.
          host_->Tick();
          SendMessage(host_->hwnd(), kMsgSendTransfer, kNoteStatus, -1896);
          if (c.button) lumaro::dialog::ClickDlgItem(dialog, c.button);
        },
        30000);
    ASSERT_GT(SubmitPages("5550123", 1, 2), 0) << c.what;
    QueuedEvent e = Logged(++n);
    EXPECT_EQ(e.status, 139) << c.what;
    EXPECT_EQ(prompts, 1) << c.what;
    // Pumping without a tick gives a late status the chance to log the task a second time, while a
    // requeued task stays in the queue to be examined.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Queue("LOG").size(), n) << c.what << ": finished once";
    std::vector<QueuedEvent> tasks = Queue("TASK");
    if (!c.queued) {
      EXPECT_TRUE(tasks.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(tasks.size(), 1u) << c.what;
    // The colour went in as 2 and comes back as 1, while number, record, page count and path are
    // unchanged: the new task uses the same page directory again.
    EXPECT_EQ(tasks[0].colour, 1) << c.what << ": black and white";
    EXPECT_EQ(tasks[0].transfer_type, 0) << c.what;
    EXPECT_EQ(tasks[0].number, "5550123") << c.what;
    EXPECT_EQ(tasks[0].records, 1) << c.what;
    EXPECT_EQ(tasks[0].total_pages, 1u) << c.what;
    EXPECT_EQ(tasks[0].path, "C:\\FAXIMG\\S0000001.1") << c.what;
    // The new task goes out as it is (the device still refuses colour: it
    // is black and white now, so the script goes back to normal first).
    Script("fax send normal");
    lumaro::dialog::ClearModalResponder();
    // A requeued case adds two log entries, the refusal and the later success, so n runs 1 for the
    // cancelled case, then 2 and 3, then 4 and 5.
    EXPECT_EQ(Logged(++n).status, 0) << c.what;
  }
}

// The send machine takes nothing while its colour prompt is open; the
// receive machine goes on: a fax rung in meanwhile is queued.
TEST_F(SendMachineTest, AFaxComesInWhileTheColourPromptIsOpen) {
  std::string pbm = Host("C:\\in.pbm"), mh = Host("C:\\in.mh");
  WritePage(pbm, 1728, 60);
  ASSERT_EQ(std::system(("pbmtog3 " + pbm + " > " + mh + " 2>/dev/null").c_str()), 0);
  Script("fax send colour");
  StartHost();
  bool received = false;
  lumaro::dialog::SetModalResponder(
      [&](HWND dialog) {
        Script("fax clear");
        Script("fax receive 2 1 1728 60 200 200 " + mh);
        Script("fax ring CALLER");
        // This nested pump runs before the button is clicked, so the reception has to finish while
        // the send machine is still held by its prompt. The click then lets the colour send be
        // logged, which fixes the order of the two log entries.
        received = PumpUntil([&] { return !Queue("RECV").empty(); });
        lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
      },
      60000);
  ASSERT_GT(SubmitPages("5550123", 1, 2), 0);
  EXPECT_TRUE(TickUntil([&] { return received && LogHas(2); }));
  EXPECT_TRUE(received) << "received while the prompt was open";
  std::vector<QueuedEvent> log = Queue("LOG");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].status, 0) << "the reception, logged first";
  EXPECT_EQ(log[0].station, "CALLER");
  EXPECT_EQ(log[1].status, 139) << "then the colour send";
}

}  // namespace
}  // namespace faxflow::test
