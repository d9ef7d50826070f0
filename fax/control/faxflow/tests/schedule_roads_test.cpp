// The roads to the queue with the address book stood in for: a printed
// fax's start and finish, a quick note, a preview and its close, and what
// each leaves when it is cancelled or fails.
#include "fax/control/faxflow/tests/schedule_fixture.h"

namespace faxflow::test {
namespace {

using Script = std::map<std::string, std::string>;

// Drives the scheduling calls against a scripted address book and judges them by what they leave:
// tasks, job directories, saved states, program launches and the address book's call log. A test
// writes its script first, and StartPrint then yields a job number and path. PutPage adds the
// printed pages as class 2, and QXFCFinishFaxSchedule turns them into tasks. For a preview the
// finish keeps the saved state, and QXFCFaxPreviewDone queues or discards the job. Tests that loop
// over cases share one root, so job numbers, tasks and logs carry over from case to case.
Script TwoRecipients() {
  return {{"recipients", "2"},
          {"recipient1", "Dr.|Ann|Lee|Acme|555-0101"},
          {"recipient2", "|||Widget Works|555-0102"},
          {"cover1", "1"},
          {"resolution", "2"}};
}

class ScheduleRoadsTest : public ScheduleTest {
 protected:
  // A printed fax's start: its job number (0 on failure) and path.
  struct Started {
    LONG result = 0;
    DWORD job = 0;
    WORD resolution = 0;
    std::string path;
  };
  Started StartPrint(int size = 128) {
    Started s;
    // Filled with 'x' so that an empty path proves the call wrote a zero itself. At least one byte
    // is allocated, so data() can be handed on even for size 0.
    std::vector<char> buffer(size > 0 ? size : 1, 'x');
    s.result = QXFCStartFaxSchedule(&s.job, &s.resolution, buffer.data(), size);
    // Bounded, since a call that wrote nothing leaves no zero in the buffer.
    s.path = std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
    return s;
  }
  std::string ClientName() const {
    std::ifstream in(root_.path() + "/abp-client-name");
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

TEST_F(ScheduleRoadsTest, APrintedFaxBecomesOneTaskPerRecipient) {
  WriteAbpScript(TwoRecipients());
  Started s = StartPrint();
  ASSERT_EQ(s.result, 0);
  EXPECT_EQ(s.job, 1u);
  EXPECT_EQ(s.resolution, 2);
  EXPECT_EQ(s.path, "C:\\FAXIMG\\S0000001");
  EXPECT_TRUE(StateExists(1)) << "the dialog's state waits for the pages";
  EXPECT_EQ(ClientName(), "QX Lumaro fax high level state machine");
  auto created = AbpCallsNamed("abpSendFaxCreateDialog");
  ASSERT_EQ(created.size(), 1u);
  // The options are compared as hex digits of their bytes, numbers little-endian: ten 4-byte
  // fields, then two 2-byte ones. The leading 2c000000 is 44, which is also the length of the
  // whole, 88 digits.
  EXPECT_EQ(created[0][2], "2c000000" "00000000" "01000000" "00000000" "00000000" "00000000" "01000000"
                           "00000000" "00000000" "00000000" "0000" "0100")
      << "the print-start options";

  // The pages can only come after the start, which hands out the job they belong to. The finish is
  // told their count, 2.
  PutPage(1, 2, 1);
  PutPage(1, 2, 2);
  EXPECT_EQ(QXFCFinishFaxSchedule(1, 0, 2), 0);
  auto tasks = Tasks();
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0].fax_number, "555-0101");
  EXPECT_EQ(tasks[0].name, "Dr. Ann Lee");
  EXPECT_EQ(tasks[1].name, "Widget Works") << "a recipient with only a company";
  for (int i = 0; i < 2; ++i) {
    const auto& t = tasks[i];
    EXPECT_EQ(t.transfer_type, 3) << "resolution 2";
    EXPECT_EQ(t.colour, 1);
    EXPECT_EQ(t.date, PackDate(2001, 2, 28));
    EXPECT_EQ(t.time, PackTime(12, 0, 0));
    EXPECT_EQ(t.tag, "") << "no tray flag without a paper document";
    ASSERT_EQ(t.records.size(), 1u);
    EXPECT_EQ(t.records[0].type, 1);
    // Both tasks belong to job 1; the recipient's number is the suffix, giving .1 and .2.
    EXPECT_EQ(t.records[0].path, "C:\\FAXIMG\\S0000001." + std::to_string(i + 1));
  }
  EXPECT_EQ(tasks[0].total_pages, 3u) << "two printed pages and its cover";
  EXPECT_EQ(tasks[0].records[0].pages, 3);
  EXPECT_EQ(tasks[1].total_pages, 2u) << "no cover for the second";
  // The page number of a cover is its recipient's number. Only recipient 1 asked for one, so
  // CL1PG002 must not exist.
  EXPECT_TRUE(std::filesystem::exists(JobHost(1) + "/CL1PG001.PCX"));
  EXPECT_FALSE(std::filesystem::exists(JobHost(1) + "/CL1PG002.PCX"));
  EXPECT_FALSE(StateExists(1)) << "the state goes once the tasks are queued";
  // The log still holds the start's call, so the finish's own dialog is at index 1.
  auto rebuilt = AbpCallsNamed("abpSendFaxCreateDialog");
  ASSERT_EQ(rebuilt.size(), 2u);
  EXPECT_EQ(rebuilt[1][2], "2c000000" "00000000" "00000000" "00000000" "00000000" "00000000" "00000000"
                           "05000000" "05000000" "00000000" "0100" "0200")
      << "rebuilt without a window, with the two printed pages";
  EXPECT_EQ(rebuilt[1][3], "C:\\FAXIMG\\S0000001.LMS");
  auto homebase = Launches("WinExec");
  ASSERT_EQ(homebase.size(), 1u);
  EXPECT_NE(homebase[0].command_line.find("homebase.exe"), std::string::npos);
  // 0 is SW_HIDE: homebase is started without showing its window.
  EXPECT_EQ(homebase[0].Context("show"), "0");
  // Start and finish each use the address book, and equal counts show that no registration is left
  // open.
  EXPECT_EQ(AbpCallsNamed("abpRegisterClient").size(), AbpCallsNamed("abpUnregisterClient").size());
}

// The cover page the address book draws is a page file the fax tools read.
TEST_F(ScheduleRoadsTest, CoverPagesAreClassOnePagesOfTheirFormat) {
  struct Case {
    const char* what;
    const char* colour;
    const char* file;
    const char* format;
  };
  // The colour flag decides both the cover's extension and the format number handed to the address
  // book: 0 gives PCX with 4, 1 gives JPG with 5.
  const Case cases[] = {{"black and white", "0", "CL1PG001.PCX", "4"}, {"colour", "1", "CL1PG001.JPG", "5"}};
  int job = 0;
  for (const auto& c : cases) {
    ++job;
    Script script = TwoRecipients();
    script["colour"] = c.colour;
    WriteAbpScript(script);
    // Clears the calls of the previous case, so the count of one cover below is this case's alone.
    std::filesystem::remove(AbpCallLogPath());
    ASSERT_EQ(StartPrint().result, 0) << c.what;
    // The printed page gets the extension that goes with the colour flag, as the cover does.
    PutPage(job, 2, 1, *c.colour == '1' ? "jpg" : "pcx");
    ASSERT_EQ(QXFCFinishFaxSchedule(job, 0, 1), 0) << c.what;
    auto covers = AbpCallsNamed("abpSendFaxCreateCoverPage");
    ASSERT_EQ(covers.size(), 1u) << c.what;
    EXPECT_EQ(covers[0][1], "1") << c.what;
    EXPECT_EQ(covers[0][2], "2") << c.what << ": the page and the cover";
    EXPECT_EQ(covers[0][4], JobWindows(job) + "\\" + c.file) << c.what;
    EXPECT_EQ(covers[0][5], c.format) << c.what;
    // Outside decoders judge the cover, so a file that merely has the right name fails. pamfile
    // then reports the size of the decoded picture.
    std::string judge = *c.colour == '1' ? "djpeg" : "pcxtoppm";
    EXPECT_NE(lumaro::test::ShellOutput(judge + " '" + JobHost(job) + "/" + c.file + "' | pamfile")
                  .find("1728 by 200"),
              std::string::npos)
        << c.what;
  }
}

TEST_F(ScheduleRoadsTest, TheUsersLanguageOrdersTheQueuedName) {
  // For CHS and KOR the whole order is reversed, with the title last.
  const std::pair<const char*, const char*> cases[] = {
      {"ENU", "Dr. Ann Lee"}, {"CHS", "Lee Ann Dr."}, {"KOR", "Lee Ann Dr."}};
  int job = 0;
  for (auto [language, name] : cases) {
    lumaro::SetRootLanguage(language);
    WriteAbpScript({{"recipient1", "Dr.|Ann|Lee||555"}});
    ASSERT_EQ(StartPrint().result, 0);
    PutPage(++job, 2, 1);
    ASSERT_EQ(QXFCFinishFaxSchedule(job, 0, 1), 0);
    // Tasks of earlier cases are still queued; in handle order the last one is this case's.
    EXPECT_EQ(Tasks().back().name, name) << language;
  }
}

TEST_F(ScheduleRoadsTest, ASendTimeAheadIsKept) {
  // 08:30 on 1 March is 20.5 hours after the pinned noon of 28 February, so it is still ahead and
  // must not be replaced by the current time.
  WriteAbpScript({{"recipient1", "|Ann|||555"}, {"time", std::to_string(UtcEpoch(2001, 3, 1, 8, 30, 0))}});
  ASSERT_EQ(StartPrint().result, 0);
  PutPage(1, 2, 1);
  ASSERT_EQ(QXFCFinishFaxSchedule(1, 0, 1), 0);
  ASSERT_EQ(Tasks().size(), 1u);
  EXPECT_EQ(Tasks()[0].date, PackDate(2001, 3, 1));
  EXPECT_EQ(Tasks()[0].time, PackTime(8, 30, 0));
}

TEST_F(ScheduleRoadsTest, EndingsThatLeaveNothingBehind) {
  struct Case {
    const char* what;
    Script script;
    LONG finish_with;  // 1: no finish call
    LONG start_result, finish_result;
  };
  // The finish codes -2 and -5 stand in for the page count's good ending: -2 comes back as it is,
  // -5 comes back as -1. The two cancelled or failed prints do have a page, so it is the code that
  // ends them.
  const Case cases[] = {
      {"a cancelled print", {{"recipient1", "|A|||1"}}, -2, 0, -2},
      {"a failed print", {{"recipient1", "|A|||1"}}, -5, 0, -1},
      {"a cancelled dialog abandons the job", {{"display", "-3"}}, 1, -1, 0},
      {"a dialog that could not be made", {{"create", "-1"}}, 1, -1, 0},
      {"a state that could not be saved", {{"save", "-9"}}, 1, -1, 0},
      {"no recipient", {{"recipients", "0"}}, 0, 0, -1},
  };
  int job = 0;
  for (const auto& c : cases) {
    WriteAbpScript(c.script);
    Started s = StartPrint();
    EXPECT_EQ(s.result, c.start_result) << c.what;
    // Counted for failed starts too, so the last case, whose start succeeds, works on job 6.
    ++job;
    // A failed start must hand back neither number nor path. The path check means something
    // because StartPrint fills the buffer beforehand.
    if (s.result != 0) {
      EXPECT_EQ(s.job, 0u) << c.what;
      EXPECT_EQ(s.path, "") << c.what;
    } else {
      PutPage(job, 2, 1);
      if (c.finish_with != 1) {
        EXPECT_EQ(QXFCFinishFaxSchedule(job, c.finish_with, 1), c.finish_result) << c.what;
      }
    }
    EXPECT_FALSE(JobExists(job)) << c.what << ": no directory left";
    EXPECT_FALSE(StateExists(job)) << c.what << ": no saved state left";
  }
  EXPECT_TRUE(Launches("WinExec").empty()) << "nothing finished, nothing started";
}

TEST_F(ScheduleRoadsTest, FinishCallsForJobsThatAreNotThere) {
  WriteAbpScript({{"recipient1", "|A|||1"}});
  // Three different gaps follow: job 7 has no directory, job 8 has a directory and a page but no
  // saved state, and job 10 is absent while its neighbour 9 exists.
  EXPECT_EQ(QXFCFinishFaxSchedule(7, 0, 1), -1) << "no such directory";
  MakeJob(8);
  PutPage(8, 2, 1);
  EXPECT_EQ(QXFCFinishFaxSchedule(8, 0, 1), -1) << "no saved state";
  EXPECT_FALSE(JobExists(8)) << "discarded";
  MakeJob(9);
  // The path names job 10 as well, so nothing in the call refers to job 9.
  EXPECT_EQ(QXFCFaxADFScanDone(10, 0, 0, "C:\\FAXIMG\\S0000010"), -1);
  EXPECT_TRUE(JobExists(9)) << "another job is not touched";
  EXPECT_TRUE(Tasks().empty());
}

TEST_F(ScheduleRoadsTest, AStartPathLongerThanTheCallersBufferIsRefused) {
  WriteAbpScript({{"recipient1", "|A|||1"}});
  Started s = StartPrint(18);  // "C:\FAXIMG\S0000001" needs 19 with its zero
  EXPECT_EQ(s.result, -1);
  // Even on refusal the buffer gets its zero, so a caller that ignores the result reads an empty
  // string.
  EXPECT_EQ(s.path, "");
  EXPECT_FALSE(JobExists(1));
  EXPECT_TRUE(AbpCallsNamed("abpSendFaxDisplayDialog").empty()) << "refused before the dialog";
}

// A failed cover page ends the loop after its recipient's task; the tasks
// queued still name the job's pages, which therefore stay.
TEST_F(ScheduleRoadsTest, AFailedCoverPageEndsTheLoopAndKeepsQueuedPages) {
  // Recipient 1 has no cover and queues normally. Recipient 2 asks for one, and cover_result2
  // makes that call fail with -7.
  WriteAbpScript({{"recipients", "3"},
                  {"recipient1", "|A|||555"},
                  {"recipient2", "|B|||556"},
                  {"recipient3", "|C|||557"},
                  {"cover2", "1"},
                  {"cover_result2", "-7"}});
  ASSERT_EQ(StartPrint().result, 0);
  PutPage(1, 2, 1);
  // The result is -1 although two tasks were queued, so a failure here does not mean that the
  // queue is empty.
  EXPECT_EQ(QXFCFinishFaxSchedule(1, 0, 1), -1);
  auto tasks = Tasks();
  ASSERT_EQ(tasks.size(), 2u) << "recipient 2's task goes, recipient 3's does not";
  EXPECT_EQ(tasks[1].name, "B");
  EXPECT_TRUE(std::filesystem::exists(JobHost(1) + "/CL2PG001.pcx")) << "the queued tasks' pages stay";
  // The state goes even after a failure, unlike the pages, so the job cannot be finished a second
  // time.
  EXPECT_FALSE(StateExists(1));
}

TEST_F(ScheduleRoadsTest, APreviewStartsTheViewerAndItsCloseQueues) {
  // Type 3 is what turns the finish into a preview: it starts the viewer and queues nothing.
  WriteAbpScript({{"recipient1", "|A|||555"}, {"type", "3"}, {"cover1", "1"}});
  ASSERT_EQ(StartPrint().result, 0);
  PutPage(1, 2, 1);
  EXPECT_EQ(QXFCFinishFaxSchedule(1, 0, 1), 0);
  EXPECT_TRUE(Tasks().empty());
  EXPECT_TRUE(StateExists(1)) << "kept for the preview's close";
  auto launches = Launches("WinExec");
  ASSERT_EQ(launches.size(), 2u) << "the viewer, then homebase";
  // Compared whole, including the double space after the program and the space at the end.
  EXPECT_EQ(launches[0].command_line,
            "\"C:\\LUM\\docscope.exe\"  \"C:\\FAXIMG\\S0000001\" -v 1 -r -t \"Fax Preview: Close to schedule fax\" ");
  // 5 is SW_SHOW, since the user has to see the preview; homebase is started after it.
  EXPECT_EQ(launches[0].Context("show"), "5");
  EXPECT_NE(launches[1].command_line.find("homebase.exe"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(JobHost(1) + "/CL1PG001.PCX")) << "recipient 1's cover, to look at";

  // The new script names no recipient, so the one queued below comes from the saved state. Type 1
  // for the rebuilt dialog makes the close queue the fax instead of previewing again.
  WriteAbpScript({{"rebuild.type", "1"}});
  EXPECT_EQ(QXFCFaxPreviewDone(1, 0, 0, 0), 0);
  auto created = AbpCallsNamed("abpSendFaxCreateDialog");
  // Digit 80 is byte 40, where the two 2-byte fields at the end of the options begin.
  EXPECT_EQ(created.back()[2].substr(80), "0000" "0100") << "shown again after a preview";
  // One display by the start and one by the preview's close.
  EXPECT_EQ(AbpCallsNamed("abpSendFaxDisplayDialog").size(), 2u);
  ASSERT_EQ(Tasks().size(), 1u);
  // One printed page and one cover.
  EXPECT_EQ(Tasks()[0].total_pages, 2u);
  EXPECT_FALSE(StateExists(1));
  EXPECT_EQ(Launches("WinExec").size(), 2u) << "the preview's close starts nothing";
}

TEST_F(ScheduleRoadsTest, APreviewCancelledOnItsCloseDiscardsTheJob) {
  WriteAbpScript({{"recipient1", "|A|||555"}, {"type", "3"}});
  ASSERT_EQ(StartPrint().result, 0);
  PutPage(1, 2, 1);
  ASSERT_EQ(QXFCFinishFaxSchedule(1, 0, 1), 0);
  // The finish has already returned 0, so this cancel comes on the second dialog. It must still
  // remove the directory and the state that were kept for it.
  WriteAbpScript({{"rebuild.display", "-3"}});
  EXPECT_EQ(QXFCFaxPreviewDone(1, 0, 0, 0), -1);
  EXPECT_FALSE(JobExists(1));
  EXPECT_FALSE(StateExists(1));
  EXPECT_TRUE(Tasks().empty());
}

TEST_F(ScheduleRoadsTest, AQuickNoteOpensOnItsCoverAndQueuesIt) {
  WriteAbpScript({{"recipient1", "|Ann|||555"}, {"cover1", "1"}});
  EXPECT_EQ(QXFCScheduleQuickNoteFax(nullptr), 0);
  auto created = AbpCallsNamed("abpSendFaxCreateDialog");
  ASSERT_EQ(created.size(), 1u);
  // Differs from a print's start in three fields: the second is 3, the tenth is 1, and the last is
  // 0 instead of 1.
  EXPECT_EQ(created[0][2], "2c000000" "03000000" "01000000" "00000000" "00000000" "00000000" "01000000"
                           "00000000" "00000000" "01000000" "0000" "0000")
      << "quick-note options";
  ASSERT_EQ(Tasks().size(), 1u);
  // No page is planted in this test, so the single page can only be the cover.
  EXPECT_EQ(Tasks()[0].total_pages, 1u) << "the note is its cover page";
  EXPECT_EQ(Tasks()[0].records.at(0).path, "C:\\FAXIMG\\S0000001.1");
  EXPECT_TRUE(Launches("WinExec").empty()) << "the main program is the caller";
}

TEST_F(ScheduleRoadsTest, ATrayFaxCancelledInItsDialogMakesNoJob) {
  WriteAbpScript({{"display", "-3"}});
  EXPECT_EQ(QXFCScheduleADFFax(nullptr), -1);
  EXPECT_FALSE(std::filesystem::exists(JobHost(1)));
  // The counter reads -1 while it has never been written. A tray fax takes its number only after
  // the dialog is accepted, whereas a print's path is settled before its dialog is shown.
  EXPECT_EQ(Counter(), -1) << "no number taken";
}

}  // namespace
}  // namespace faxflow::test
