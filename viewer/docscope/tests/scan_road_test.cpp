// Scans from the simulated device into the viewer's scan window, started as
// the main program starts it and answered by the requester with the scan
// settings: the rows on black, the finished page in a splitter frame, the
// pages of a feeder scan, and the windows that close instead.
#include <filesystem>

#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/mail/email_bar.h"
#include "viewer/docscope/mail/email_size.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/scan/scan_ids.h"
#include "viewer/docscope/tests/scan_fixture.h"

namespace docscope_test {
namespace {

// Drives whole scans from the scripted device to the viewer's final state. A test scripts the
// pages, starts the viewer with some arguments, lets the settings arrive from the requester, the
// library's dialog or a client registered beforehand, and pumps until the scan ends. It then
// checks what is left: the window, the document, the client handle and the scan files. Pages must
// be scripted before the scan starts.
constexpr ScanParameters kColour{300, 300, 24, 6, 80, 50, 100, 0, 2, 2};
// Differs from the colour settings in depth, 1 bit instead of 24, and in image class, compression
// and document type. The fields follow the order of ScanParameters.
constexpr ScanParameters kText{300, 300, 1, 5, 0, 50, 100, 0, 2, 1};

class ScanRoadTest : public ViewerScanTest {
 protected:
  // A JPEG colour page of `width` by `height` made by ImageMagick.
  std::string MakeColourPage(const std::string& name, int width, int height) {
    // Two steps: a gradient is written as a PPM, then cjpeg turns it into the JPEG. They are
    // joined by &&, so a failure of either gives a nonzero result.
    std::string ppm = Host("C:\\scan\\" + name + ".ppm"), jpg = Host("C:\\scan\\" + name + ".jpg");
    std::string cmd = "convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                      " gradient:'#3060c0-#c09040' ppm:" + ppm + " 2>/dev/null && cjpeg -quality 90 " + ppm + " > " + jpg;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return jpg;
  }
  // The scan window and an ordinary viewer window differ in the class of the view's parent frame,
  // so the cast tells them apart. A missing document or view counts as not shown.
  bool SplitterShown() {
    CViewrDoc* doc = ScanDoc();
    CViewrView* view = doc ? doc->GetViewrView() : nullptr;
    return view && dynamic_cast<CSplitterFrame*>(view->GetParentFrame()) != nullptr;
  }
};

TEST_F(ScanRoadTest, AColourPageEndsInASplitterFrameZoomedToTheFirstSize) {
  Script("scan page " + MakeColourPage("tall", 2480, 3508));
  ASSERT_TRUE(StartViewer());
  ASSERT_TRUE(PostedView()) << "the scan window posts its view to the requester";
  ASSERT_NE(ScanDoc(), nullptr);
  EXPECT_EQ(ScanDoc()->GetTitle(), "scan1");
  CMainFrame* frame = CMainFrame::Get();
  // Fixes the window size the finished zoom is worked out from, since the real one would vary. It
  // is set before the settings go out, because the zoom is chosen when the scan ends.
  frame->m_nInitialWidth = 800;
  frame->m_nInitialHeight = 1000;
  SendSettings(kColour);
  ASSERT_TRUE(RunUntilScanEnds());
  // Reports are not expected here; listing them with code and location says more than a bare count
  // when the scan fails.
  for (const auto& r : reports_) ADD_FAILURE() << "report " << r.code << " at " << r.location;
  ASSERT_FALSE(MainWindowGone());
  EXPECT_FALSE(app_->m_bScanInProgress);
  ASSERT_TRUE(SplitterShown()) << "an ordinary viewer window after the scan";
  CViewrDoc* doc = ScanDoc();
  const KitBitmap* page = doc->GetPageBitmap();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->width, 2480);
  EXPECT_EQ(page->height, 3508);
  // The page is taller than wide, so the height decides: 1000 - 150 = 850, and 85000 / 3508 = 24.
  EXPECT_EQ(doc->GetViewrView()->m_nZoom, 24) << "100 x 850 / 3508";
  EXPECT_TRUE(doc->IsModified());
  // With the one page in memory nothing more is read from the scan file, so both the client and
  // the file can go. The three-page feeder scan below keeps both.
  EXPECT_EQ(app_->m_hScanClient, 0u) << "a one-page scan unregisters its client";
  EXPECT_FALSE(std::filesystem::exists(Image(1, "bmp"))) << "and its file went with it";
  EXPECT_NE(::GetMenu(frame->m_hWnd), HMENU()) << "the menu is back";
  Settle();
  EXPECT_TRUE(Shot("VIEWER_SCANNED.PNG"));
}

TEST_F(ScanRoadTest, SettingsOfAnotherKindOrTooShortCloseTheWindowBeforeAnyAcquisition) {
  struct Case {
    const char* what;
    ULONG_PTR kind;
    DWORD bytes;
  };
  // One thing is wrong in each case: the first has the full 40 bytes but kind 0, the second has
  // kind 1 but half the record.
  const Case cases[] = {{"kind 0", 0, 40}, {"a block of 20 bytes", 1, 20}};
  for (const Case& c : cases) {
    Script("scan page " + MakeTextPage("unused"));
    ASSERT_TRUE(StartViewer()) << c.what;
    ASSERT_TRUE(PostedView()) << c.what;
    SendSettings(kText, c.kind, c.bytes);
    ASSERT_TRUE(RunUntilScanEnds()) << c.what;
    EXPECT_TRUE(MainWindowGone()) << c.what;
    EXPECT_TRUE(Transcript("scan start").empty()) << c.what << ": no acquisition";
    StopViewer();
    // The next round takes the first message in this list as the new view's window, so the old
    // entry has to go.
    requester_.heard.clear();
    // No acquisition took the page scripted for this round, so the script is cleared before the
    // next one adds its own.
    Script("scan clear");
  }
}

TEST_F(ScanRoadTest, AThreePageFeederScanKeepsItsClientAndFileAndLoadsTheLaterPagesWhenVisited) {
  Script("scan feeder on");
  for (const char* n : {"p1", "p2", "p3"}) Script("scan page " + MakeTextPage(n));
  FollowFeeder();
  ASSERT_TRUE(StartViewer());
  ASSERT_TRUE(PostedView());
  SendSettings(kText);
  ASSERT_TRUE(RunUntilScanEnds());
  for (const auto& r : reports_) ADD_FAILURE() << "report " << r.code << " at " << r.location;
  ASSERT_FALSE(MainWindowGone());
  CViewrDoc* doc = ScanDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->m_nPageCount, 3) << "the first new-page notice adds no page";
  EXPECT_EQ(doc->m_nFormat, kKitFormatTiff);
  // The opposite of the one-page scan: pages are freed after they arrive and read again from the
  // DCX file on a visit, so client and file must outlive the scan.
  EXPECT_NE(app_->m_hScanClient, 0u) << "the later pages still read the client's file";
  EXPECT_TRUE(std::filesystem::exists(Image(1, "dcx")));
  const KitBitmap* first = doc->GetPageBitmap();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 2400);
  EXPECT_EQ(first->height, 400);
  EXPECT_FALSE(doc->m_pages[2]->HoldsImage()) << "page 2 is freed until visited";
  // The visit is what loads the page; the check just above showed that it held no image until now.
  doc->GoToPage(2, 0);
  ASSERT_NE(doc->GetPageBitmap(), nullptr);
  EXPECT_EQ(doc->GetPageBitmap()->height, 400) << "page 2 loaded from the scan file";
}

// One mail attachment has to hold all three pages, and the list shrinks from seven types to DCX
// once the scan has ended. The chosen format, the measured size and the status bar must follow
// that change without anyone picking an entry.
TEST_F(ScanRoadTest, AThreePageEmailScanOffersDcxAloneAndShowsItsSize) {
  Script("scan feeder on");
  for (const char* n : {"m1", "m2", "m3"}) Script("scan page " + MakeTextPage(n));
  FollowFeeder();
  ASSERT_TRUE(StartViewer("-s -e -h " + std::to_string(requester_.hwnd().Value()) + " -m " +
                          std::to_string(kRequestMessage)));
  CMainFrame* frame = CMainFrame::Get();
  HWND bar = frame->m_wndEmailBar.m_hWnd;
  ASSERT_TRUE(bar);
  HWND list = GetDlgItem(bar, docscope::kEmailTypeList);
  EXPECT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 7) << "every type before the scan";
  char name[64] = "";
  GetDlgItemText(bar, docscope::kEmailNameEdit, name, sizeof name);
  EXPECT_STREQ(name, "email");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(bar, docscope::kEmailFolderEdit))) << "no online-service client";
  SendSettings(kText);
  ASSERT_TRUE(RunUntilScanEnds());
  for (const auto& r : reports_) ADD_FAILURE() << "report " << r.code << " at " << r.location;
  ASSERT_FALSE(MainWindowGone());
  EXPECT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 1);
  char entry[64] = "";
  // CB_GETLBTEXT takes no buffer length, so the array must be large enough for the entry.
  SendMessage(list, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(entry));
  EXPECT_STREQ(entry, "DCX File (*.dcx)");
  EXPECT_EQ(frame->m_nEmailFormat, docscope::kFormatDcx);
  CViewrDoc* doc = ScanDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_GT(doc->m_lEmailFileSize, 0);
  EXPECT_TRUE(IsWindowVisible(bar));
  Settle();
  ASSERT_TRUE(Shot("VIEWER_EMAIL.PNG"));
  // The size pane: whole kilobytes of the measured size.
  const int pane = frame->m_wndStatusBar.CommandToIndex(docscope::kIdsStatusPane);
  // CommandToIndex gives a negative number for a pane that is not there, which must not reach
  // GetPaneText.
  ASSERT_GE(pane, 0);
  EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(pane).Str(), docscope::EmailSizeText(doc->m_lEmailFileSize));
}

TEST_F(ScanRoadTest, CancelClosesTheWindowWithoutAPromptAndTheScanFilesGo) {
  Script("scan page " + MakeColourPage("cancelled", 2480, 3508));
  ASSERT_TRUE(StartViewer());
  CViewrView* view = ScanDoc()->GetViewrView();
  auto* child = dynamic_cast<CChildFrame*>(view->GetParentFrame());
  ASSERT_NE(child, nullptr);
  SendSettings(kColour);
  // The scan toolbar's Cancel, clicked as the acquisition starts.
  child->PostMessage(WM_COMMAND, docscope::kCmdScanCancel);
  ASSERT_TRUE(RunUntilScanEnds());
  EXPECT_TRUE(MainWindowGone()) << "closed, with no save prompt to answer";
  // A save prompt would have been recorded as a message box; the unsaved page is dropped without
  // one.
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(std::filesystem::exists(Image(1, "bmp")));
  EXPECT_FALSE(std::filesystem::exists(Image(1, "jpg")));
  EXPECT_EQ(Transcript("scan page 1").size(), 0u) << "no page error";
}

// The scanning library's scan dialog, when one is shown.
HWND ScanDialog() {
  HWND found{};
  // Goes through the top-level windows and stops at the first visible one of class "#32770", the
  // system's class for dialogs. The lambda captures nothing, so the result travels back through
  // the LPARAM. The handle stays null when none is found.
  EnumWindows(
      [](HWND hwnd, LPARAM p) -> BOOL {
        char name[32] = "";
        GetClassName(hwnd, name, sizeof name);
        if (std::string(name) != "#32770" || !IsWindowVisible(hwnd)) return TRUE;
        *reinterpret_cast<HWND*>(p) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// With neither -h nor -m nobody can send settings, so the viewer registers a client of its own and
// lets the library's dialog ask for them.
TEST_F(ScanRoadTest, WithoutARequesterTheScanDialogShowsAndItsCancelClosesTheWindow) {
  ASSERT_TRUE(StartViewer("-s"));
  ASSERT_NE(app_->m_hScanClient, 0u) << "the viewer's own client \"ScanView\"";
  HWND dialog = ScanDialog();
  ASSERT_TRUE(dialog) << "the scanning library's dialog";
  lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  ASSERT_TRUE(RunUntilScanEnds());
  EXPECT_TRUE(MainWindowGone());
  EXPECT_FALSE(IsWindow(dialog)) << "closed with the window";
}

TEST_F(ScanRoadTest, AScanFromTheDialogRecordsWhetherItWasSlow) {
  Script("scan page " + MakeTextPage("dialog"));
  // Seeds a value that the recording never writes, so the check at the end cannot pass on
  // something left from before.
  SetRegString(kRegModelEnv, 0, "SlowScan", "unset");
  ASSERT_TRUE(StartViewer("-s"));
  HWND dialog = ScanDialog();
  ASSERT_TRUE(dialog);
  constexpr int kTextRadio = 8252;  // the dialog's "Text" document type
  // The document type is chosen before OK, because OK starts the scan with what the dialog holds
  // at that moment.
  lumaro::dialog::ClickDlgItem(dialog, kTextRadio);
  lumaro::dialog::ClickDlgItem(dialog, IDOK);
  ASSERT_TRUE(RunUntilScanEnds());
  for (const auto& r : reports_) ADD_FAILURE() << "report " << r.code << " at " << r.location;
  ASSERT_FALSE(MainWindowGone());
  EXPECT_TRUE(SplitterShown());
  char slow[16] = "";
  GetRegStringEx(kRegModelEnv, 0, "SlowScan", slow, sizeof slow, 0);
  // Measured and recorded; how long the scan took depends on the machine's load.
  EXPECT_TRUE(std::string(slow) == "FALSE" || std::string(slow) == "TRUE") << slow;
}

TEST_F(ScanRoadTest, AHandedOverClientsScanClosesAndTellsTheRequesterItsEnd) {
  Script("scan page " + MakeTextPage("handed"));
  ScanClientHandle caller = Register("Caller");
  ASSERT_NE(caller, 0u);
  // The caller sets the parameters on its own client before the viewer starts, so no settings
  // record is sent in this test.
  Parameters(caller, kText);
  ASSERT_TRUE(StartViewer("-w " + std::to_string(caller) + " -h " + std::to_string(requester_.hwnd().Value()) +
                          " -m " + std::to_string(kRequestMessage)));
  ASSERT_TRUE(RunUntilScanEnds());
  for (const auto& r : reports_) ADD_FAILURE() << "report " << r.code << " at " << r.location;
  EXPECT_TRUE(MainWindowGone());
  // One message in all: the view's window is not announced here, and the word carries the code of
  // the scan's end instead.
  ASSERT_EQ(requester_.heard.size(), 1u);
  EXPECT_EQ(requester_.heard[0].first, static_cast<WPARAM>(kScanAcquired)) << "the end's code";
  // Unregistering succeeds only while the handle is still valid, which shows that the viewer left
  // it alone.
  EXPECT_EQ(ScnUnregisterClient(caller), kScnOk) << "the caller's client is still the caller's";
}

}  // namespace
}  // namespace docscope_test
