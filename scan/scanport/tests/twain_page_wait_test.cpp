// The wait for a page inside DAT_IMAGEINFO ends without the scan's notice
// when the application's loop is asked to quit (the quit posted again for
// it) and when the scan client loses its transfer without being told; the
// description is then the defaults. Each happens once the scan is under
// way, from a timer dispatched by the wait.
#include "scan/scanport/tests/twain_page_fixture.h"

namespace scanport::test {
namespace {

// What the timer does once the session's scan client has its transfer.
enum class Interruption { kQuit, kTransferLost };

struct Pending {
  Interruption what;
  bool done;
} pending{};

// The scan is under way once devgate's transfer window exists; the
// session's scan client is the one of the scanning library's window.
void CALLBACK InterruptOnceStarted(HWND, UINT, UINT_PTR timer, DWORD) {
  if (!FindWindow("vdiUpDnWnd05", nullptr)) return;
  HWND scan_window = FindWindow("ScanAPIWnd", nullptr);
  if (!scan_window) return;
  auto client = static_cast<ScanClientHandle>(GetWindowLong(scan_window, 0));
  KillTimer(HWND(), timer);
  pending.done = true;
  if (pending.what == Interruption::kQuit) PostQuitMessage(5);
  else ScnDestroyScanSession(client);  // no notice reaches the session
}

class TwainPageWaitTest : public TwainPageTest {};

TEST_F(TwainPageWaitTest, TheWaitEndsOnAQuitAndOnALostTransfer) {
  struct Case {
    const char* what;
    Interruption interruption;
  } cases[] = {
      {"a quit for the application", Interruption::kQuit},
      {"the scan client's transfer gone without a notice", Interruption::kTransferLost},
  };
  std::string page = MakeTextPage("wait", 3000);
  for (const Case& c : cases) {
    Script("scan clear");
    Script("scan page " + page);
    ReadyForPage();
    SetObject("ADFState", 2);  // paper in: the scan starts without a box
    pending = {c.interruption, false};
    ASSERT_TRUE(SetTimer(HWND(), 0, 20, InterruptOnceStarted)) << c.what;
    TW_IMAGEINFO info{};
    EXPECT_EQ(ImageInfo(info).first, TWRC_SUCCESS) << c.what;
    EXPECT_TRUE(pending.done) << c.what;
    EXPECT_EQ(+info.ImageWidth, 2592) << c.what << ": the defaults";
    EXPECT_EQ(+info.ImageLength, 3192) << c.what;
    EXPECT_EQ(+info.BitsPerPixel, 1) << c.what;
    MSG quit{};
    bool requeued = PeekMessage(&quit, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE);
    EXPECT_EQ(requeued, c.interruption == Interruption::kQuit) << c.what;
    if (requeued) {
      EXPECT_EQ(quit.wParam, 5u) << c.what;
    }
    TW_PENDINGXFERS end{};
    EXPECT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &end), TWRC_SUCCESS) << c.what;
    app_->Pump(kPumpMs);  // the close request
    app_->requests.clear();
    ASSERT_EQ(app_->Disable(), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS) << c.what;
  }
}

}  // namespace
}  // namespace scanport::test
