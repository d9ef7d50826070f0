// The start of an acquisition: the ready check with the user's answers,
// the free image names, the calibration wait.
#include "scan/scanport/tests/scanport_fixture.h"

namespace scanport::test {
namespace {

// Follows ScnStartImageAcquire from the ready check through the choice of an image name to the
// start of the job. A test first sets the device state through shared objects or the device
// script, registers a client, arranges how message boxes are answered and then starts. The outcome
// is read from the return code, the recorded boxes and the transcript, where a job event tells
// whether scanning began. State and answers must be set before the start, since the boxes appear
// and are answered during that call.
class ReadyCheckTest : public ScanPortTest {
 protected:
  LONG Start(ScanClientHandle client, HWND owner) {
    return ScnStartImageAcquire(client, owner, kAllNotices, kClientMessage, 0, nullptr, 0);
  }
  bool ScanJobStarted() { return !Transcript("job event 3 oid=1.2.2.1.12").empty(); }
  HWND DeviceWindow() { return FindWindow("vdiDevWnd05", nullptr); }
};

TEST_F(ReadyCheckTest, ADeviceThatCannotScanShowsItsBoxUntilTheUserGivesUp) {
  // Each row breaks one condition: the first is connected but has no paper, the second has paper
  // (ADFState 2) but no connection.
  struct Case {
    const char* what;
    LONG device_connect, adf;
    const char* caption;
    const char* text;
  } cases[] = {
      {"no document", 1, 1, "Scanner not loaded", "Please insert document in scanner."},
      {"disconnected", 2, 2, "Scan failure", "Unable to start a scan session. Device is disconnected."},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    SetObject("DeviceConnect", c.device_connect, DeviceWindow());
    SetObject("ADFState", c.adf, DeviceWindow());
    ScanClientHandle client = Register();
    ASSERT_NE(client, 0u) << c.what;
    AnswerBoxes(2);
    EXPECT_EQ(Start(client, sink_.hwnd()), kScnNotStarted) << c.what;
    // A single box: here the user's answer ends the attempt, and no start-failed box follows as it
    // does when no file name can be found.
    ASSERT_EQ(boxes_.size(), 1u) << c.what;
    EXPECT_EQ(boxes_[0].caption, c.caption) << c.what;
    EXPECT_EQ(boxes_[0].text, c.text) << c.what;
    EXPECT_FALSE(ScanJobStarted()) << c.what;
    // The bit has to be cleared on the refused path as well, or the shared object would go on
    // reporting a user interface after the box has closed.
    EXPECT_EQ(GetObject("ActiveUI") & 0x08, 0) << c.what << ": the UI bit is clear again";
    EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
  }
}

TEST_F(ReadyCheckTest, CancelStopsEvenWhenTheDeviceIsReadyAfterIt) {
  SetObject("ADFState", 1, DeviceWindow());
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  // The responder runs while the box is open. It loads the paper before it clicks, so the device
  // is already ready when the answer is handled, and the start must still be refused because of
  // the button pressed.
  lumaro::dialog::SetModalResponder([this](HWND box) {
    // Just the number of boxes matters in this test, so the entry is left blank.
    boxes_.push_back({"", "", HWND()});
    SetObject("ADFState", 2, DeviceWindow());  // paper loaded while the box shows
    lumaro::dialog::ClickDlgItem(box, kBoxButton2);
  });
  EXPECT_EQ(Start(client, sink_.hwnd()), kScnNotStarted);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_FALSE(ScanJobStarted());
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(ReadyCheckTest, ABlockedFeederShowsTheDeviceStatusWindowAndGivesUp) {
  // The device record's own registration reads the feeder, as the device
  // window's connection sets it.
  DWORD registration = vdiPMLRegister(device_client_, HWND(), 0);
  ASSERT_NE(registration, 0u);
  // Puts the registration straight into the device table as a little-endian 32-bit value at byte
  // 450, in place of the connection that would set it. It must be there before the start reads the
  // feeder.
  lumaro::StoreLE32(devgate::test::DeviceTableView()->bytes() + 450, registration);
  Script("put 1.2.2.2.1 8");
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  // No box answer is arranged, because this refusal is shown by the status window and boxes_ has
  // to stay empty.
  EXPECT_EQ(Start(client, sink_.hwnd()), kScnNotStarted);
  HWND status = FindWindow("QXLStatusDlgClass", nullptr);
  EXPECT_TRUE(status && IsWindowVisible(status)) << "devgate's status window tells the user";
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(ScanJobStarted());
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(ReadyCheckTest, ABoxHasTheNotifyWindowForOwnerOnlyWhileItIsVisible) {
  SetObject("ADFState", 1, DeviceWindow());
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  AnswerBoxes(2);
  // The first half of the test depends on the window being hidden. The same client is then started
  // a second time, so a refused start must leave it usable.
  ASSERT_FALSE(IsWindowVisible(sink_.hwnd()));
  EXPECT_EQ(Start(client, sink_.hwnd()), kScnNotStarted);
  ShowWindow(sink_.hwnd(), SW_SHOW);
  EXPECT_EQ(Start(client, sink_.hwnd()), kScnNotStarted);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].owner, HWND()) << "hidden: no owner";
  EXPECT_EQ(boxes_[1].owner, sink_.hwnd());
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(ReadyCheckTest, TheLowestFreeNumberNamesTheFile) {
  // qxlm1.dcx is taken, so the search has to go on to qxlm2.dcx. The extension matters: the
  // parameters below, bi-level and without OCR, lead to a dcx file.
  std::ofstream(Image(1, "dcx")) << "taken";
  Script("scan page " + MakeTextPage("one"));
  Script("scan page " + MakeTextPage("two"));  // two pages: no image in memory, the file stays
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  Parameters(client, {300, 300, 1, 5, 0, 50, 100, 0, 2, 1});
  ASSERT_EQ(Start(client, sink_.hwnd()), kScnOk);
  ASSERT_TRUE(RunUntilEnd());
  char name[MAX_PATH] = "";
  EXPECT_EQ(ScnGetImageFileName(client, name, sizeof name), kScnOk);
  EXPECT_STREQ(name, "C:\\scan\\images\\qxlm2.dcx");
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
  // Unregistering deletes the acquisition's own file, qxlm2.dcx, and must not touch the one that
  // was there before.
  EXPECT_TRUE(std::filesystem::exists(Image(1, "dcx"))) << "another's file stays";
}

TEST_F(ReadyCheckTest, NoFreeNameOrNoUsableDirectoryGivesUpAfterTwoBoxes) {
  // The long directory has 248 characters. With "\qxlm999.dcx" that makes 260, and the terminator
  // no longer fits in MAX_PATH (260), although the shorter qxlm1.dcx would still fit. The length
  // is thus judged by the longest name the search could reach.
  struct Case {
    const char* what;
    std::string image_dir;
    const char* first_text;
    DWORD first_code;
  } cases[] = {
      {"qxlm1 to qxlm999 taken", kImageDir, "Unable to start a scan session at this time.", 0},
      {"a directory too long for qxlm999.dcx", std::string("C:\\") + std::string(245, 'd'),
       "Unable to start a scan session at this time.", 0},
      {"a file for a directory", "C:\\scan\\a file", "Unable to locate directory for images.\nC:\\scan\\a file", 0},
  };
  // Takes the whole range of numbers. The files stay for the later rows, which point ImageDir
  // elsewhere.
  for (int n = 1; n <= 999; ++n) std::ofstream(Image(n, "dcx")) << "";
  std::ofstream(Host("C:\\scan\\a file")) << "not a directory";
  for (const Case& c : cases) {
    boxes_.clear();
    SetRegString(kRegModelEnv, 0, "ImageDir", c.image_dir.c_str());
    ScanClientHandle client = Register();
    ASSERT_NE(client, 0u);
    // These values choose the dcx format, the extension under which the names were taken above.
    Parameters(client, {300, 300, 1, 5, 0, 50, 100, 0, 2, 1});
    EXPECT_EQ(Start(client, sink_.hwnd()), kScnNotStarted) << c.what;
    ASSERT_EQ(boxes_.size(), 2u) << c.what;
    EXPECT_EQ(boxes_[0].text, c.first_text) << c.what;
    EXPECT_EQ(boxes_[1].text, "Unable to start a scan session at this time.") << c.what << ": the start-failed box";
    EXPECT_FALSE(ScanJobStarted()) << c.what;
    EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
  }
  // Still 999: no row added a file here, and unregistering the refused clients deleted none of the
  // existing ones.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host(kImageDir)), {}), 999) << "nothing written elsewhere";
}

TEST_F(ReadyCheckTest, ACalibratingScannerShowsItsCountUntilTheScanStarts) {
  // The scripted refusals keep the job from starting at once, which gives the count time to run
  // down.
  Script("job refuse -1 0x80000 5");
  Script("scan page " + MakeTextPage("one"));
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  Parameters(client, {300, 300, 1, 5, 0, 50, 100, 0, 2, 1});
  std::vector<std::string> counts;
  // The timer callback is a plain function pointer, so its lambda cannot capture the local vector
  // and reaches it through this static pointer. The pointer is set before the timer starts and
  // cleared after the timer is killed, so no tick finds it null or stale.
  static std::vector<std::string>* seen = nullptr;
  seen = &counts;
  // Timer callbacks run when messages are dispatched, so the samples also show that the start call
  // keeps the message loop going while it waits.
  SetTimer(sink_.hwnd(), 5, 1, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = DialogShowingPrefix("Please wait");
    if (!dialog) return;
    char text[128] = "";
    GetWindowText(GetDlgItem(dialog, kBoxText), text, sizeof text);
    // The timer can fire several times during one count. Storing a text only when it differs from
    // the last turns 21, 21, 20 into 21, 20.
    if (seen->empty() || seen->back() != text) seen->push_back(text);
  });
  EXPECT_EQ(ScnStartImageAcquire(client, sink_.hwnd(), kAllNotices, kClientMessage, 0, nullptr, 0), kScnOk);
  KillTimer(sink_.hwnd(), 5);
  seen = nullptr;
  // How far the count gets depends on timing, so the test asks for at least four texts and
  // compares the first four.
  ASSERT_GE(counts.size(), 4u);
  EXPECT_EQ(counts[0], "Please wait\n\n21");
  EXPECT_EQ(counts[1], "Please wait\n\n20");
  EXPECT_EQ(counts[2], "Please wait\n\n19");
  EXPECT_EQ(counts[3], "Please wait\n\n18");
  EXPECT_FALSE(DialogShowingPrefix("Please wait")) << "the dialog goes when the scan starts";
  EXPECT_TRUE(RunUntilEnd());
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

}  // namespace
}  // namespace scanport::test
