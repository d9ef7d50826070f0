// What the client hears from its hidden window: the dialog's close, the
// abort, and each way a transfer can end (errors the device does not make
// are posted to the window as devgate posts them).
#include "scan/scanport/tests/scanport_fixture.h"

namespace scanport::test {
namespace {

constexpr WPARAM kEndOfData = 0x400;

class ScanWindowTest : public ScanPortTest {
 protected:
  // A client with a transfer running: the device has a page to send.
  ScanClientHandle Started(WORD options) {
    Script("scan page " + MakePhotoPage("photo"));
    ScanClientHandle client = Register();
    EXPECT_NE(client, 0u);
    Parameters(client, {150, 150, 24, 6, 80, 50, 100, 0, 2, 2});
    EXPECT_EQ(ScnStartImageAcquire(client, sink_.hwnd(), options, kClientMessage, 0, nullptr, 0), kScnOk);
    window_ = FindWindow("ScanAPIWnd", nullptr);
    EXPECT_TRUE(window_);
    return client;
  }
  // After the device's page came, the transfer ends once more with
  // `status`, as devgate tells an end.
  void EndWith(ScanClientHandle, LONG status) {
    EXPECT_TRUE(RunUntilEnd());
    sink_.heard.clear();
    PostMessage(window_, kScanMsgTransfer, kEndOfData, static_cast<LPARAM>(status));
  }
  static HWND ErrorDialog() { return DialogShowing("Unable to complete the current scan session"); }
  HWND window_{};
};

TEST_F(ScanWindowTest, AClientWithoutOptionsHearsOnlyTheDialogsClose) {
  ScanClientHandle client = Started(0);
  Pump(1500);
  PostMessage(window_, kScanMsgDialogClosed, 1, 0);
  PostMessage(window_, kScanMsgDialogClosed, 2, 0);
  PostMessage(window_, kScanMsgDialogClosed, 5, 0);  // no such button: ignored
  Pump();
  ASSERT_EQ(sink_.heard.size(), 2u);
  EXPECT_EQ(sink_.heard[0], std::make_pair(kScanDialogStarted, LPARAM{0}));
  EXPECT_EQ(sink_.heard[1], std::make_pair(kScanDialogCancelled, LPARAM{0}));
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(ScanWindowTest, AnAbortMessageEndsAndDestroysTheSession) {
  ScanClientHandle client = Started(kAllNotices);
  PostMessage(window_, kScanMsgAbort, 2, 0);
  Pump();
  EXPECT_EQ(ScnAbortImageAcquire(client), kScnNoSession) << "the session is gone";
  EXPECT_EQ(sink_.Count(kScanAcquired), 0);
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(ScanWindowTest, EachEndIsHeardAsTheTableSays) {
  struct Case {
    const char* what;
    LONG status;
    int acquired, cancelled;
    LPARAM value;  // of the code heard
    bool disk_box;
  } cases[] = {
      {"user abort", -1911, 0, 1, -1911, false},
      {"stop key", -1832, 0, 1, -1832, false},
      {"software abort", -1831, 0, 1, -1831, false},
      {"file write failed", -267, 1, 0, kScanAcquireFailed, true},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    sink_.heard.clear();
    ScanClientHandle client = Started(kAllNotices);
    EndWith(client, c.status);
    Pump();
    EXPECT_EQ(sink_.Count(kScanAcquired), c.acquired) << c.what;
    EXPECT_EQ(sink_.Count(kScanCancelled), c.cancelled) << c.what;
    EXPECT_EQ(sink_.Last(c.acquired ? kScanAcquired : kScanCancelled), c.value) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Image(1, "bmp"))) << c.what << ": the file is deleted";
    ASSERT_EQ(boxes_.size(), c.disk_box ? 1u : 0u) << c.what;
    if (c.disk_box) {
      EXPECT_EQ(boxes_[0].text, "Not enough disk space to complete the current scan session.");
      EXPECT_EQ(boxes_[0].caption, "Scan failure");
    }
    EXPECT_EQ(GetObject("ActiveTask") & 0x02, 0) << c.what;
    EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
  }
}

TEST_F(ScanWindowTest, AnotherErrorHoldsTheEndUntilItsDialogCloses) {
  ScanClientHandle client = Started(kAllNotices);
  EndWith(client, -1921);
  Pump();
  HWND dialog = ErrorDialog();
  ASSERT_TRUE(dialog);
  char text[256] = "";
  GetWindowText(GetDlgItem(dialog, kBoxText), text, sizeof text);
  EXPECT_STREQ(text, "Unable to complete the current scan session");
  EXPECT_EQ(sink_.Count(kScanAcquired), 0) << "held back while the dialog is open";
  EXPECT_TRUE(IsWindowVisible(dialog));
  lumaro::dialog::WriteWindowImage(dialog, Host("C:\\scan\\SCAN_ERROR.PNG"));
  // Details: devgate's text in a box of its own, the dialog stays.
  char expected[256] = "";
  vdiGetErrorString(-1921, expected, sizeof expected);
  PostMessage(window_, kScanMsgErrorDialog, 12, 0);
  Pump();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, expected);
  EXPECT_EQ(boxes_[0].owner, dialog) << "the box belongs to the error dialog";
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_EQ(sink_.Count(kScanAcquired), 0);
  PostMessage(window_, kScanMsgErrorDialog, 11, 0);
  Pump();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(sink_.Count(kScanAcquired), 1);
  EXPECT_EQ(sink_.Last(kScanAcquired), kScanAcquireFailed);
  PostMessage(window_, kScanMsgErrorDialog, 11, 0);  // no dialog open: nothing changes
  Pump();
  EXPECT_EQ(sink_.Count(kScanAcquired), 1);
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(ScanWindowTest, OtherNoticesAreIgnored) {
  ScanClientHandle client = Started(kAllNotices);
  ASSERT_TRUE(RunUntilEnd());
  sink_.heard.clear();
  for (WPARAM code : {WPARAM{0x08}, WPARAM{0x100}, WPARAM{0x200}, WPARAM{0x2000}})
    PostMessage(window_, kScanMsgTransfer, code, -1911);
  PostMessage(window_, kScanMsgAbort, 1, 0);
  Pump();
  EXPECT_TRUE(sink_.heard.empty());
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

}  // namespace
}  // namespace scanport::test
