// The document windows and the thumbnail strip as a person uses them: the
// splitter layout, the panes of the three frames, the commands held back
// during a scan, the edit pane's commands, the strip's cells, their
// pictures, clicks, failed pages and borrowed records.
#include <strings.h>

#include "platform/dialog/scripted_input.h"
#include "platform/user/menus.h"
#include "viewer/docscope/adjust/adjust_dlg.h"
#include "viewer/docscope/adjust/viewr_edit_vw.h"
#include "viewer/docscope/frames/child_frames.h"
#include "viewer/docscope/frames/splitter_layout.h"
#include "viewer/docscope/tests/view_test_support.h"
#include "viewer/docscope/tests/viewer_fixture.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/views/viewr_thumb_vw.h"

namespace docscope_test {
namespace {

class DocumentWindowsTest : public ViewerTest {
 protected:
  // Three pages, the third of another size.
  void OpenThreePages(const std::string& name = "C:\\Lumaro\\Images\\THREE.TIF") {
    // Pages 1 and 2 share a size and differ in colour, white and black; page 3 is larger and twice
    // as wide as high. The tests below use the equal pair to show that a zoom is kept and page 3
    // to show that it is worked out again.
    ASSERT_TRUE(Shell("convert -size 400x300 xc:white -size 400x300 xc:black -size 2000x1000 xc:white -monochrome "
                      "-compress Group4 '" + Host(name) + "'"));
    ASSERT_TRUE(Start(name));
    ASSERT_NE(ActiveDoc(), nullptr);
  }
  CMDIChildWnd* ActiveChild() const { return Frame()->MDIGetActive(); }
  CViewrThumbVw* Strip() const {
    // Goes through the active document's views and returns the first that is a thumbnail strip, or
    // null if there is none, as in the plain splitter frame. A strip belongs to its frame, so
    // tests fetch it again after each change of frame.
    for (POSITION pos = ActiveDoc()->GetFirstViewPosition(); pos;)
      if (auto* strip = dynamic_cast<CViewrThumbVw*>(ActiveDoc()->GetNextView(pos))) return strip;
    return nullptr;
  }
  static CSize WindowSize(CWnd* wnd) {
    RECT r{};
    wnd->GetWindowRect(&r);
    return CSize(r.right - r.left, r.bottom - r.top);
  }
  static RECT RectIn(CWnd* parent, CWnd* child) {
    RECT r{};
    child->GetWindowRect(&r);
    // Turns screen coordinates into the parent's client coordinates, so the expected numbers do
    // not depend on where the window stands.
    parent->ScreenToClient(&r);
    return r;
  }
};

TEST(SplitterLayout, ImageColumnAndFrameWidth) {
  // The edit pane takes 125. Main 700 is less than 800 + 125, so the image gets 700 - 125 = 575
  // and the frame 700. From 925 up the image keeps the frame's 800 and the frame value is 0. Main
  // 100 would give -25, so the minimum of 10 applies and the frame is 10 + 125 = 135.
  struct Case {
    const char* what;
    int main_width, frame_width, image, frame;
  } cases[] = {
      {"main 700, frame 800: room made for the edit pane", 700, 800, 575, 700},
      {"main 1000, frame 800: the frame's width", 1000, 800, 800, 0},
      {"main exactly frame + 125", 925, 800, 800, 0},
      {"main narrower than the edit pane: the minimum, never negative", 100, 800, 10, 135},
  };
  for (const Case& c : cases) {
    const docscope::SplitterLayout layout = docscope::LayOutSplitter(c.main_width, c.frame_width);
    EXPECT_EQ(layout.image_width, c.image) << c.what;
    EXPECT_EQ(layout.frame_width, c.frame) << c.what;
  }
}

TEST_F(DocumentWindowsTest, PanesOfTheThreeFrames) {
  OpenThreePages();
  auto* splitter = dynamic_cast<CSplitterFrame*>(ActiveChild());
  ASSERT_NE(splitter, nullptr) << "a document opens in the splitter frame";
  // The cast above does not settle which frame this is, so it must also be shown not to be a
  // thumbnail frame.
  EXPECT_EQ(dynamic_cast<CThumbnailFrame*>(splitter), nullptr);
  EXPECT_NE(dynamic_cast<CViewrEditVw*>(splitter->ActivatePane(0)), nullptr);
  EXPECT_EQ(WindowSize(splitter->GetEditPane()).cx, docscope::kEditPaneWidth);
  EXPECT_NE(dynamic_cast<CViewrView*>(splitter->GetImagePane()), nullptr);
  // ActivatePane(0) above has made the edit pane active, so the image pane has to be activated
  // before the active view is compared.
  EXPECT_EQ(splitter->ActivateImagePane(), splitter->GetImagePane());
  EXPECT_EQ(splitter->GetActiveView(), splitter->GetImagePane()) << "the image pane is the active view";

  struct Case {
    const char* what;
    int horizontal;
  } cases[] = {{"horizontal strip above the image", 1}, {"vertical strip left of the image", 0}};
  for (const Case& c : cases) {
    // Set before the command, because the direction has to be known when the thumbnail frame is
    // laid out.
    App().m_display.horizontal_thumbnails = c.horizontal;
    Command(docscope::kCmdThumbnails);
    auto* thumbs = dynamic_cast<CThumbnailFrame*>(ActiveChild());
    ASSERT_NE(thumbs, nullptr) << c.what;
    EXPECT_EQ(ActiveDoc()->GetDocTemplate(), App().m_pThumbnailTemplate) << c.what;
    // The pane numbers are the same in both directions: 0 edit, 1 strip, 2 image.
    CWnd* edit = thumbs->ActivatePane(0);
    CWnd* strip = thumbs->ActivatePane(1);
    CWnd* image = thumbs->ActivatePane(2);
    EXPECT_NE(dynamic_cast<CViewrEditVw*>(edit), nullptr) << c.what;
    EXPECT_NE(dynamic_cast<CViewrThumbVw*>(strip), nullptr) << c.what;
    EXPECT_NE(dynamic_cast<CViewrView*>(image), nullptr) << c.what;
    EXPECT_EQ(thumbs->GetImagePane(), image) << c.what;
    EXPECT_EQ(thumbs->ActivateImagePane(), image) << c.what;
    EXPECT_EQ(WindowSize(edit).cx, docscope::kEditPaneWidth) << c.what;
    // The strip is fixed in one direction only: its height when it lies above the image, its width
    // when it stands beside it.
    if (c.horizontal) {
      EXPECT_EQ(WindowSize(strip).cy, docscope::kThumbRowHeight) << c.what;
    } else {
      EXPECT_EQ(WindowSize(strip).cx, docscope::kThumbColumnWidth) << c.what;
    }
    ASSERT_TRUE(WriteWindowPng(c.horizontal ? "C:\\THUMBS_H.PNG" : "C:\\THUMBS_V.PNG"));
    // The same command leads back to the splitter frame, and the next case relies on starting from
    // there.
    Command(docscope::kCmdThumbnails);
    EXPECT_NE(dynamic_cast<CSplitterFrame*>(ActiveChild()), nullptr) << c.what;
    EXPECT_EQ(dynamic_cast<CThumbnailFrame*>(ActiveChild()), nullptr) << c.what;
  }
}

TEST_F(DocumentWindowsTest, EditPaneCommandsReachThePane) {
  OpenThreePages();
  auto* splitter = dynamic_cast<CSplitterFrame*>(ActiveChild());
  ASSERT_NE(splitter, nullptr);
  // Resize, Adjust Sharpness and Rotate each open their dialog in the pane.
  for (UINT id : {36171u, 36341u, 36337u}) {
    SCOPED_TRACE(id);
    Command(id);
    ASSERT_NE(splitter->GetEditPane()->m_pAdjustDlg, nullptr);
    EXPECT_EQ(::GetParent(splitter->GetEditPane()->m_pAdjustDlg->m_hWnd), splitter->GetEditPane()->m_hWnd);
    // Closes the dialog as its Cancel button would. The pane's pointer must be null again before
    // the next command, or the check for a dialog could be met by the old one.
    splitter->GetEditPane()->m_pAdjustDlg->OnCancel();
    Settle();
    EXPECT_EQ(splitter->GetEditPane()->m_pAdjustDlg, nullptr);
  }
}

TEST_F(DocumentWindowsTest, AScanWindowHoldsBackCommandsButStopAndCancel) {
  OpenThreePages();
  // The first document is closed so that the window opened below is the one ActiveChild() finds.
  ActiveDoc()->OnCloseDocument();
  // The flag comes before the open, since the frame shows its scan toolbar as part of being
  // created.
  App().m_bScanWindow = TRUE;
  CDocument* opened = App().m_pChildTemplate->OpenDocumentFile("C:\\Lumaro\\Images\\THREE.TIF");
  ASSERT_NE(opened, nullptr);
  Settle();
  auto* child = dynamic_cast<CChildFrame*>(ActiveChild());
  ASSERT_NE(child, nullptr);
  // GetWindowPlacement needs the structure's length filled in beforehand, hence the sizeof in the
  // first field.
  WINDOWPLACEMENT placement{sizeof placement, 0, 0, {}, {}, {}};
  ASSERT_TRUE(GetWindowPlacement(child->m_hWnd, &placement));
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED)) << "a plain child, maximised";
  EXPECT_TRUE(child->m_bScanBarShown) << "the scan toolbar in a scan window";
  auto* doc = ActiveDoc();
  CViewrView* view = doc->GetViewrView();
  // This flag and not m_bScanWindow holds the commands back: once it is cleared below, the same
  // Next Page command works in the same window.
  App().m_bScanInProgress = TRUE;
  Command(docscope::kCmdNextPage);
  EXPECT_EQ(doc->m_nCurrentPage, 1) << "a menu command reaches nothing during a scan";
  Command(docscope::kCmdScanStop);
  Command(docscope::kCmdScanCancel);
  EXPECT_TRUE(view->m_bStopPressed);
  EXPECT_TRUE(view->m_bCancelPressed);
  App().m_bScanInProgress = FALSE;
  Command(docscope::kCmdNextPage);
  EXPECT_EQ(doc->m_nCurrentPage, 2) << "after the scan commands work again";
  child->DestroyScanBar();
  EXPECT_FALSE(child->m_bScanBarShown);
}

TEST_F(DocumentWindowsTest, ThumbnailCellsLayOut) {
  OpenThreePages();
  // Cells are 102 wide and 125 high. Across, they start at 23, 148 and 273, a step of 125, and 23
  // + 3 * 125 = 398 is the scroll width. Downwards the step is 160: from 35 the third starts at 35
  // + 2 * 160 = 355, and 35 + 3 * 160 = 515 is the scroll height.
  struct Case {
    const char* what;
    int horizontal;
    CSize scroll;
    RECT third;
  } cases[] = {
      {"horizontal", 1, CSize(398, 180), RECT{273, 35, 375, 160}},
      {"vertical", 0, CSize(160, 515), RECT{23, 355, 125, 480}},
  };
  for (const Case& c : cases) {
    App().m_display.horizontal_thumbnails = c.horizontal;
    Command(docscope::kCmdThumbnails);
    CViewrThumbVw* strip = Strip();
    ASSERT_NE(strip, nullptr) << c.what;
    EXPECT_EQ(strip->GetTotalSize(), c.scroll) << c.what;
    ASSERT_EQ(strip->m_nCells, 3) << c.what;
    if (c.horizontal) {
      EXPECT_EQ(RectIn(strip, strip->Cell(1)).left, 23) << c.what;
      EXPECT_EQ(RectIn(strip, strip->Cell(2)).left, 148) << c.what;
    }
    const RECT third = RectIn(strip, strip->Cell(3));
    EXPECT_EQ(third.left, c.third.left) << c.what;
    EXPECT_EQ(third.top, c.third.top) << c.what;
    EXPECT_EQ(third.right, c.third.right) << c.what;
    EXPECT_EQ(third.bottom, c.third.bottom) << c.what;
    Command(docscope::kCmdThumbnails);
  }
}

TEST_F(DocumentWindowsTest, ALandscapePageFillsTheCellsWidth) {
  OpenThreePages();
  Command(docscope::kCmdThumbnails);
  CViewrThumbVw* strip = Strip();
  ASSERT_NE(strip, nullptr);
  // Page 3 is 2000 x 1000 white; paint its cell on black paper.
  ActiveDoc()->GoToPage(3, 0);
  // Replaces the bitmap of the current page, which is why page 3 is made current first. Going back
  // to page 1 afterwards means cell 3 is painted for a page that is not the current one.
  ActiveDoc()->ReplacePageBitmap(MakePage(2000, 1000, false));
  ActiveDoc()->GoToPage(1, 0);
  KitBitmap paper;
  KitInitBitmap(&paper);
  // The paper has the size of a cell. Filled with black, it shows by its white pixels exactly how
  // far the picture reaches.
  ASSERT_EQ(KitCreateBitmap(&paper, 102, 125, 24, kKitTopDown, nullptr, 0), kKitSuccess);
  KitFillBitmap(&paper, 0x000000);
  HDC dc{};
  ASSERT_EQ(KitCreateDC(&paper, &dc), kKitSuccess);
  strip->Cell(3)->PaintPicture(dc);
  KitDeleteDC(dc);
  EXPECT_EQ(ActiveDoc()->m_nCurrentPage, 1) << "painting a cell leaves the current page";
  auto white = [&](int x, int y) {
    // Reads the whole row and looks at one byte of the pixel, which is enough where black and
    // white are told apart.
    std::uint8_t row[102 * 3];
    KitGetRow(&paper, row, y, sizeof row);
    return row[x * 3] == 0xFF;
  };
  // The scale is 102 / 2000, so 1000 rows become 51, numbered 0 to 50. The points tested are the
  // first pixel, the last one of row 50 and one in row 51, just below the picture.
  EXPECT_TRUE(white(0, 0));
  EXPECT_TRUE(white(101, 50)) << "102 x 51";
  EXPECT_FALSE(white(50, 51)) << "nothing below row 51";
  KitFreeBitmap(&paper);
}

TEST_F(DocumentWindowsTest, AClickOnACellGoesToItsPageAndRefits) {
  OpenThreePages();
  Command(docscope::kCmdThumbnails);
  CViewrThumbVw* strip = Strip();
  ASSERT_NE(strip, nullptr);
  auto* view = ActiveDoc()->GetViewrView();
  // Kept for the comparison after the first click, which must not refit the view.
  const int zoom_before = view->m_nZoom;
  lumaro::dialog::Click(strip->Cell(2)->m_hWnd, POINT{10, 10});
  Settle();
  EXPECT_EQ(ActiveDoc()->m_nCurrentPage, 2);
  EXPECT_EQ(view->m_nZoom, zoom_before) << "page 2 has page 1's size";
  lumaro::dialog::Click(strip->Cell(3)->m_hWnd, POINT{10, 10});
  Settle();
  EXPECT_EQ(ActiveDoc()->m_nCurrentPage, 3);
  RECT client{};
  view->GetClientRect(&client);
  EXPECT_EQ(view->m_nZoom, CViewrView::ComputeFitZoom(2000, 1000, client.right - 15, client.bottom - 15))
      << "refitted to the client less 15";
  ASSERT_TRUE(WriteWindowPng("C:\\THUMBS_CLICK.PNG"));
}

TEST_F(DocumentWindowsTest, APageThatFailsToLoadLeavesItsCellEmpty) {
  OpenThreePages("C:\\Lumaro\\Images\\GOING.TIF");
  Command(docscope::kCmdThumbnails);
  CViewrThumbVw* strip = Strip();
  ASSERT_NE(strip, nullptr);
  // The page has to be out of memory, or the cell would be painted from the loaded record and the
  // shortened file would never be read.
  ActiveDoc()->UnloadPage(3);
  // The file is cut short under the open document.
  const std::string going = Host("C:\\Lumaro\\Images\\GOING.TIF");
  ASSERT_TRUE(Shell("head -c 16 '" + going + "' > '" + going + ".cut' && mv '" + going + ".cut' '" + going + "'"));
  Reports().clear();
  // The memory DC just gives PaintPicture something to draw on; its contents are not looked at.
  HDC screen = GetDC(HWND());
  HDC memory = CreateCompatibleDC(screen);
  strip->Cell(3)->PaintPicture(memory);
  DeleteDC(memory);
  ReleaseDC(HWND(), screen);
  EXPECT_EQ(strip->Cell(3)->m_pBitmap, nullptr) << "an empty cell";
  EXPECT_EQ(ActiveDoc()->m_nCurrentPage, 1) << "the current page stays";
  EXPECT_EQ(Reports().size(), 1u) << "the load result is reported";
}

// A crop replaces the page's record and device-paper printing unloads it:
// the cells that borrowed it fetch the page again instead of painting freed memory.
TEST_F(DocumentWindowsTest, CellsLetGoOfRecordsTheDocumentFrees) {
  OpenThreePages();
  Command(docscope::kCmdThumbnails);
  CViewrThumbVw* strip = Strip();
  ASSERT_NE(strip, nullptr);
  // UpdateWindow paints at once when part of the window is invalid, and painting is what makes a
  // cell borrow its page's record. Without this pass the checks for null below could succeed on
  // cells that had never held one.
  for (int page = 1; page <= 3; ++page) {
    strip->Cell(page)->Invalidate(TRUE);
    ::UpdateWindow(strip->Cell(page)->m_hWnd);
  }
  ASSERT_NE(strip->Cell(1)->m_pBitmap, nullptr) << "cell 1 borrowed page 1";
  ActiveDoc()->ReplacePageBitmap(MakePage(50, 40, true));  // the crop of page 1
  // The pointer must be gone as soon as the record is replaced, before any repaint.
  EXPECT_EQ(strip->Cell(1)->m_pBitmap, nullptr);
  strip->Cell(1)->Invalidate(TRUE);
  ::UpdateWindow(strip->Cell(1)->m_hWnd);
  // Equal pointers, not just equal pictures: the cell borrows the document's record and makes no
  // copy of its own.
  EXPECT_EQ(strip->Cell(1)->m_pBitmap, ActiveDoc()->GetPageBitmap()) << "the new record";
  ASSERT_NE(strip->Cell(2)->m_pBitmap, nullptr);
  // Page 2 is not the current page, so letting go has to work for the cell of the page named, not
  // just for the current one.
  ActiveDoc()->UnloadPage(2);
  EXPECT_EQ(strip->Cell(2)->m_pBitmap, nullptr);
  strip->Cell(2)->Invalidate(TRUE);
  ::UpdateWindow(strip->Cell(2)->m_hWnd);
  EXPECT_NE(strip->Cell(2)->m_pBitmap, nullptr) << "page 2 loaded again";
}

}  // namespace
}  // namespace docscope_test
