// The copy's cases a person meets: the dialog cancelled, the device busy,
// off or without a document, transfers that fail or stop early, messages
// that come when no copy waits for them, the device going away, and the
// records and settings the copy refuses or keeps. The device's answers it
// cannot give at will come from stand-ins in the copy's call table.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/homebase/copy/tests/pc_copy_fixture.h"
#include "platform/kernel/debug_output.h"
#include "platform/testing/shell_output.h"

namespace homebase::test {
namespace {

constexpr const char* kBusyText = "The QX Lumaro Series 5300 is busy with another task.";
constexpr const char* kLoadText = "Please load your document into the document tray and click OK to start copying.";
constexpr const char* kOffText = "QX Lumaro Series 5300 is disconnected or powered off.";
constexpr const char* kRunningText =
    "There is another copy job already in progress.  Please wait until the current copy job is completed.";

// Box texts alone, in the order shown, so one comparison checks both which boxes came and how
// many.
std::vector<std::string> Texts(const std::vector<SeenBox>& boxes) {
  std::vector<std::string> out;
  for (const SeenBox& b : boxes) out.push_back(b.text);
  return out;
}

TEST_F(PcCopyTest, CancelInTheDialogAnswers0WithNoTransferAndTheTaskUntouched) {
  on_dialog_ = [](HWND sheet) { lumaro::dialog::ClickDlgItem(sheet, IDCANCEL); };
  ASSERT_TRUE(RunCopy());
  EXPECT_EQ(replies_, std::vector<int>{0});
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(uploads_, 0);
  // The task bit is set only after the dialog and the wait have both succeeded, so a cancel leaves
  // nothing to clear.
  EXPECT_EQ(Object("ActiveTask"), 0) << "untouched";
  EXPECT_EQ(Object("ActiveUI") & kActiveUiCopyBit, 0);
  // Respond samples this while the dialog is open. It starts out true, so a dialog that never
  // appeared fails here too.
  EXPECT_FALSE(requester_enabled_in_dialog_) << "the requester's window is disabled under its dialog";
  EXPECT_TRUE(IsWindowEnabled(requester_)) << "and enabled again after Cancel";
}

TEST_F(PcCopyTest, TheDeviceOffShows204UntilCancelWhichClearsTheDialogsBit) {
  // Switched off before the request: Abort does nothing while no copy is busy, so here the wait
  // loop itself has to find the device disconnected.
  SetObject("DeviceConnect", 2);
  // Taken from the front, one for each box: Retry sends the loop round to ask the device again,
  // Cancel leaves it.
  box_answers_ = {IDRETRY, IDCANCEL};
  ASSERT_TRUE(RunCopy());
  EXPECT_EQ(Texts(boxes_), (std::vector<std::string>{kOffText, kOffText})) << "asked again after Retry";
  EXPECT_EQ(boxes_[0].headline, "Cannot copy at this time.");
  EXPECT_EQ(replies_, std::vector<int>{0});
  EXPECT_EQ(Object("ActiveUI") & kActiveUiCopyBit, 0) << "the dialog's bit is cleared after the cancel";
  EXPECT_EQ(uploads_, 0);
}

TEST_F(PcCopyTest, AnEmptyFeederShows202AndLoadingThePagesAndOkCopies) {
  ScanPage("page", 96, 60, 30);
  SetObject("ADFState", kAdfEmpty);
  // Runs before the box's OK is clicked, so the loop's next question already finds a loaded
  // feeder. Were the feeder still empty, OK would only bring the same box again.
  on_box_ = [this](HWND) { SetObject("ADFState", kAdfLoaded); };  // the person loads the document
  ASSERT_TRUE(RunCopy());
  EXPECT_EQ(Texts(boxes_), std::vector<std::string>{kLoadText});
  EXPECT_EQ(boxes_[0].headline, "Document to copy is not loaded.");
  EXPECT_EQ(replies_, std::vector<int>{1});
  EXPECT_EQ(Printed().size(), 1u);
}

TEST_F(PcCopyTest, TheDeviceGoingAwayWhileABoxIsOpenEndsTheCopyAtOnceAndTheBoxsOkStartsNothing) {
  SetObject("ADFState", kAdfEmpty);
  // Runs inside the box's modal loop. AwaitReplies serves the host window there, so the trap
  // reaches Abort, which replies and clears busy while OnRequest is still waiting for the box. The
  // OK clicked afterwards meets StillRunning false, and the wait returns without a second reply.
  on_box_ = [this](HWND) {
    SetObject("DeviceConnect", 2);
    EXPECT_TRUE(AwaitReplies(1)) << "answered while the box is still open";
    EXPECT_FALSE(copy_->Busy());
  };
  ASSERT_TRUE(RunCopy());
  EXPECT_EQ(Texts(boxes_), std::vector<std::string>{kLoadText}) << "no box after the copy ended";
  EXPECT_EQ(replies_, std::vector<int>{0});
  EXPECT_EQ(uploads_, 0);
  EXPECT_EQ(Object("ActiveUI") & kActiveUiCopyBit, 0);
  EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, 0);
}

TEST_F(PcCopyTest, ABusyDeviceShows201WithRetryAndCancel) {
  // A bit other than the copy's own 0x04. The device is neither in error nor disconnected and its
  // feeder is loaded, so the wait loop falls through to its last box.
  SetObject("ActiveTask", 0x08);  // the device busy with another task
  box_answers_ = {IDCANCEL};
  ASSERT_TRUE(RunCopy());
  EXPECT_EQ(Texts(boxes_), std::vector<std::string>{kBusyText});
  EXPECT_EQ(replies_, std::vector<int>{0});
  EXPECT_EQ(uploads_, 0);
}

TEST_F(PcCopyTest, ADeviceThatTakesNoPcCopyNowAnswers0WithoutDialogOrBox) {
  // Only the first byte of the value is tested against the bit, so 16384 (0x4000) must let the
  // copy go on to its dialog.
  struct Case {
    const char* what;
    const char* value;  // object 99, the device's status
    bool refused;
  } cases[] = {
      {"64: bit 0x40 of the value's first byte", "64", true},
      {"16384: 0x40 in its second byte", "16384", false},
  };
  for (const Case& c : cases) {
    replies_.clear();
    dialogs_ = 0;
    Script("put " + Oid(kCopyBlockObject) + " " + c.value);
    on_dialog_ = [](HWND sheet) { lumaro::dialog::ClickDlgItem(sheet, IDCANCEL); };
    ASSERT_TRUE(RunCopy()) << c.what;
    EXPECT_EQ(replies_, std::vector<int>{0}) << c.what;
    // The reply is 0 in both rows, once for the refusal and once for the cancelled dialog. Only
    // the dialog count tells them apart.
    EXPECT_EQ(dialogs_, c.refused ? 0 : 1) << c.what;
    EXPECT_TRUE(boxes_.empty()) << c.what;
  }
}

TEST_F(PcCopyTest, FailedUploadsEndTheCopyWithTheirBoxOrNone) {
  // A negative `start` fails inside the upload call. A `start` of 0 gives a made-up transfer,
  // whose end the test then posts with `end` as its status. The status is judged by its low 16
  // bits taken as signed: -267 is 0xFEF5 there, which reads back as -267 and picks the temporary
  // file text.
  struct Case {
    const char* what;
    VdiError start;       // the upload's answer
    LONG end;             // the status of its 2030 when it started
    std::string box;      // the box's text, "" for none
  } cases[] = {
      {"-1916 at the start", -1916, 0, ""},
      {"-1920 at the start", -1920, 0, "Check the connection to your QX Lumaro Series 5300."},
      {"-1916 at the end", 0, -1916, ""},
      {"-267 at the end", 0, -267, "An error occurred creating a temporary file on your system."},
  };
  for (const Case& c : cases) {
    replies_.clear();
    boxes_.clear();
    destroyed_.clear();
    upload_answer_ = c.start;
    RequestCopy();
    // A failed start is over once the copy is no longer busy. A started upload stays busy until
    // its end message, so for it the call alone ends the wait.
    ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return uploads_ > 0 && (!copy_->Busy() || c.start >= 0); },
                                                20000))
        << c.what;
    if (c.start >= 0) {
      EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, kActiveTaskCopyBit) << c.what << ": marked while uploading";
      PostMessage(host_, kUploadDone, kTransferEndEvents, c.end);
      ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !copy_->Busy(); }, 20000)) << c.what;
      // Checked only for uploads that started: a failed start left no transfer handle, and
      // DestroyTransfer makes no call for a null one.
      EXPECT_EQ(destroyed_, std::vector<HWND>{kMadeUpUpload}) << c.what << ": the upload is destroyed";
    }
    EXPECT_TRUE(AwaitReplies(1)) << c.what;
    EXPECT_EQ(replies_, std::vector<int>{0}) << c.what;
    EXPECT_EQ(downloads_, 0) << c.what;
    EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, 0) << c.what;
    // An assertion, because the next check reads the first box.
    ASSERT_EQ(boxes_.size(), c.box.empty() ? 0u : 1u) << c.what;
    if (!c.box.empty()) {
      // Finding the text at position 0 makes this a prefix test, as the box may say more after it.
      EXPECT_EQ(boxes_[0].text.rfind(c.box, 0), 0u) << c.what << ": " << boxes_[0].text;
    }
    // The wait above needs this reset. With an old count and a copy not yet busy, the next row's
    // wait would end before its request was even handled.
    uploads_ = 0;
  }
}

TEST_F(PcCopyTest, ADeviceThatRefusesTheScanAsBusyShows201WithOk) {
  ScanPage("page", 96, 60, 30);
  Script("job refuse -12 0x400");  // busy bits in the device's activity object
  ASSERT_TRUE(RunCopy());
  EXPECT_EQ(uploads_, 1);
  EXPECT_EQ(Texts(boxes_), std::vector<std::string>{kBusyText}) << "answered by its only button, OK";
  EXPECT_EQ(replies_, std::vector<int>{0});
  // A loop rather than a fixed count: a refused upload may or may not have handed out a window,
  // and null handles never reach the destroy call.
  for (HWND transfer : destroyed_) EXPECT_FALSE(IsWindow(transfer)) << "the refused transfer is destroyed";
  EXPECT_EQ(downloads_, 0);
  EXPECT_TRUE(Printed().empty());
  EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, 0);
}

TEST_F(PcCopyTest, DoneMessagesOfNoRunningTransferAreIgnored) {
  // No copy runs. (Sent, so each is handled before the checks.)
  SendMessage(host_, kUploadDone, kTransferEndEvents, 0);
  // Both handlers return at their first test, since no copy is busy.
  SendMessage(host_, kDownloadDone, kTransferEndEvents, 0);
  Pump(50);
  EXPECT_TRUE(replies_.empty());
  EXPECT_FALSE(copy_->Busy());
  EXPECT_EQ(downloads_, 0);

  // During the upload: another event set, and the download's message.
  upload_answer_ = 0;
  download_answer_ = 0;
  RequestCopy();
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return uploads_ == 1; }, 20000));
  // The first message carries events of 1 instead of the transfer-end set. The second has the
  // right events, but no download handle exists yet. Neither may move the copy on.
  SendMessage(host_, kUploadDone, 1, 0);
  SendMessage(host_, kDownloadDone, kTransferEndEvents, 0);
  Pump(50);
  EXPECT_TRUE(copy_->Busy());
  EXPECT_EQ(downloads_, 0);
  EXPECT_TRUE(replies_.empty());

  // The upload's end starts the download and tells the requester 1; a
  // download that ends badly is told in box 203.
  PostMessage(host_, kUploadDone, kTransferEndEvents, 0);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !replies_.empty(); }, 20000));
  EXPECT_EQ(replies_, std::vector<int>{1});
  EXPECT_EQ(downloads_, 1);
  PostMessage(host_, kDownloadDone, kTransferEndEvents, -1913);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !copy_->Busy(); }, 20000));
  // The upload is destroyed before the download is started, hence this order.
  EXPECT_EQ(destroyed_, (std::vector<HWND>{kMadeUpUpload, kMadeUpDownload}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].headline, "An internal error has occurred while copying.");
  // OnDownloadDone ends the copy with outcome 0, but the requester was answered when the download
  // started, and Reply sends nothing twice.
  EXPECT_EQ(replies_, std::vector<int>{1}) << "no second reply";
  EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, 0);
}

TEST_F(PcCopyTest, TheDeviceGoingAwayDuringTheUploadEndsTheCopyWith0) {
  upload_answer_ = 0;
  RequestCopy();
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return uploads_ == 1; }, 20000));
  // The trap on this object brings the host window a 2, on which it calls Abort.
  SetObject("DeviceConnect", 2);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !copy_->Busy(); }, 20000));
  // The reply is posted, so it can arrive after the copy has stopped being busy.
  ASSERT_TRUE(AwaitReplies(1));
  EXPECT_EQ(replies_, std::vector<int>{0});
  EXPECT_EQ(destroyed_, std::vector<HWND>{kMadeUpUpload}) << "the transfer is destroyed";
  EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, 0);
  // Its late end changes nothing.
  SendMessage(host_, kUploadDone, kTransferEndEvents, 0);
  // Gives a wrongly posted reply time to arrive before the counts are checked.
  Pump(50);
  EXPECT_EQ(downloads_, 0);
  EXPECT_EQ(replies_, std::vector<int>{0});
}

TEST_F(PcCopyTest, TheDeviceGoingAwayDuringARealScanDestroysItsTransfer) {
  ScanPage("page", 96, 60, 30);
  Script("job noend");  // the device scans but never ends its job
  RequestCopy();
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return uploads_ == 1; }, 20000));
  // Time for a scan that ended by itself to show, so that the abort below surely meets a running
  // transfer.
  Pump(300);
  ASSERT_TRUE(copy_->Busy()) << "still scanning";
  SetObject("DeviceConnect", 2);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !copy_->Busy(); }, 20000));
  ASSERT_TRUE(AwaitReplies(1));
  EXPECT_EQ(replies_, std::vector<int>{0});
  // Only the upload was running, so Abort has one handle to destroy. The assertion also guards the
  // index below.
  ASSERT_EQ(destroyed_.size(), 1u);
  EXPECT_FALSE(IsWindow(destroyed_[0])) << "the transfer's window is gone";
  EXPECT_EQ(downloads_, 0);
  EXPECT_TRUE(Printed().empty());
  EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, 0);
}

TEST_F(PcCopyTest, AnUploadStoppedEarlyPrintsAndKeepsTheCopyBusyUntilItsDownloadEnds) {
  upload_answer_ = 0;
  download_answer_ = 0;
  RequestCopy();
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return uploads_ == 1; }, 20000));
  PostMessage(host_, kUploadDone, kTransferEndEvents, kStatusStoppedEarly);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !replies_.empty(); }, 20000));
  // The reply follows the start of the download, so once it is here the download has been counted
  // as well.
  EXPECT_EQ(replies_, std::vector<int>{0}) << "answered 0 at once";
  EXPECT_EQ(downloads_, 1) << "what came up is printed";
  EXPECT_TRUE(copy_->Busy());
  EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, kActiveTaskCopyBit);

  // A new request meanwhile gets box 200 and 0.
  RequestCopy();
  // Two replies: the first copy's early 0 and the refusal of this request. The refusal leaves the
  // running copy's requester and answered state alone.
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return replies_.size() == 2; }, 20000));
  EXPECT_EQ(Texts(boxes_), std::vector<std::string>{kRunningText});
  EXPECT_EQ(replies_, (std::vector<int>{0, 0}));

  // The download's end cleans up.
  PostMessage(host_, kDownloadDone, kTransferEndEvents, 0);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !copy_->Busy(); }, 20000));
  EXPECT_EQ(destroyed_, (std::vector<HWND>{kMadeUpUpload, kMadeUpDownload}));
  EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, 0) << "the device is free for the next copy";
  EXPECT_EQ(replies_.size(), 2u);
}

TEST_F(PcCopyTest, ADialogThatCouldNotBeMadeRefusesTheCopy) {
  dialog_answer_ = -1;
  // Raises the "ActiveUI" bit as a real dialog would, so that its clearing can be seen below.
  dialog_sets_its_bit_ = true;
  ASSERT_TRUE(RunCopy());
  EXPECT_EQ(replies_, std::vector<int>{0});
  EXPECT_EQ(uploads_, 0) << "no copy on a record the dialog never filled";
  EXPECT_EQ(Object("ActiveUI") & kActiveUiCopyBit, 0);
  EXPECT_EQ(Object("ActiveTask") & kActiveTaskCopyBit, 0);
}

TEST_F(PcCopyTest, ARecordOutsideItsTablesIsRefusedWithALineInTheDebugLog) {
  struct Case {
    const char* what;
    CopySettings record;  // brightness, percent, copies, quality, copyType, paperType, collate
    const char* field;
  } cases[] = {
      {"contrast 7", {7, 100, 1, 1, 2, 0, 0}, "contrast"},
      {"content 3", {2, 100, 1, 1, 3, 0, 0}, "content"},
      {"media -1", {2, 100, 1, 1, 2, -1, 0}, "media"},
      {"no copies", {2, 100, 0, 1, 2, 0, 0}, "copies"},
  };
  for (const Case& c : cases) {
    replies_.clear();
    // Neither cancelled nor negative, so the dialog counts as confirmed and the record goes on to
    // the table check.
    dialog_answer_ = 1;
    dialog_record_ = c.record;
    ASSERT_TRUE(RunCopy()) << c.what;
    EXPECT_EQ(replies_, std::vector<int>{0}) << c.what;
    EXPECT_EQ(uploads_, 0) << c.what;
    // The log is read whole and may still hold the earlier rows' lines. As each row names a
    // different field, an old line cannot satisfy a later row.
    std::ifstream log(lumaro::DebugLogPath());
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("copy refused, its " + std::string(c.field) + " lies outside its table"),
              std::string::npos)
        << c.what;
  }
}

TEST_F(PcCopyTest, ASecondRequestWhileTheDialogIsOpenGetsBox200AndTheFirstGoesOn) {
  // Runs inside the first dialog's modal loop. The pump there delivers the second request, and the
  // wait ends at its refusal. Only then is Cancel clicked, which fixes the order of the two
  // replies.
  on_dialog_ = [this](HWND sheet) {
    RequestCopy();
    lumaro::user::PumpMessagesUntil([&] { return !replies_.empty(); }, 20000);
    lumaro::dialog::ClickDlgItem(sheet, IDCANCEL);
  };
  ASSERT_TRUE(RunCopy());
  ASSERT_TRUE(AwaitReplies(2));
  EXPECT_EQ(dialogs_, 1) << "never nested";
  EXPECT_EQ(Texts(boxes_), std::vector<std::string>{kRunningText});
  EXPECT_EQ(replies_, (std::vector<int>{0, 0})) << "the second refused, then the first cancelled";
}

TEST_F(PcCopyTest, TheDialogsTipSettingIsWrittenBackAsANumber) {
  char ini[MAX_PATH] = "";
  ASSERT_TRUE(vdiGetDevIniFileName(client_, ini, sizeof ini));
  // The library names the file by its own path; crudini, run from the shell, needs the path on the
  // host.
  const std::string host_ini = root_.HostPath(ini);
  struct Case {
    const char* what;
    const char* stored;  // nullptr: no value
    const char* written;
  } cases[] = {
      {"a 1 stays", "1", "1"},
      {"a 7 stays", "7", "7"},
      {"-1 is 0", "-1", "0"},
      {"not a number is 0", "yes", "0"},
      {"missing is 0", nullptr, "0"},
  };
  for (const Case& c : cases) {
    // The previous row's copy wrote a value. Without removing it, the "missing" row would read
    // that one.
    std::string remove = "crudini --del '" + host_ini + "' Copy CopyNoQualDYK";
    ASSERT_EQ(std::system(remove.c_str()), 0) << c.what;
    if (c.stored) {
      std::string set = "crudini --set '" + host_ini + "' Copy CopyNoQualDYK '" + c.stored + "'";
      ASSERT_EQ(std::system(set.c_str()), 0) << c.what;
    }
    // The setting is read when the request is accepted and written back just before the upload
    // starts, so a failing upload is far enough. This status also ends the copy without a box.
    upload_answer_ = -1916;  // the copy goes as far as its upload
    ASSERT_TRUE(RunCopy()) << c.what;
    // crudini ends the value with a line break, hence the one added to the expected text.
    EXPECT_EQ(lumaro::test::ShellOutput("crudini --get '" + host_ini + "' Copy CopyNoQualDYK"),
              std::string(c.written) + "\n")
        << c.what;
  }
}

}  // namespace
}  // namespace homebase::test
