// The row callback and the end of a page, rows fed straight in to a scan
// window's document as the scanning library would feed them.
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/dialog/scripted_input.h"
#include "platform/testing/shell_output.h"
#include "viewer/docscope/scan/fix_bmp_height.h"
#include "viewer/docscope/scan/scan_row_state.h"
#include "viewer/docscope/tests/scan_fixture.h"

namespace docscope_test {
namespace {

// Tests the row callback and the end of a page without an acquisition. The viewer is started but
// gets no settings; the fixture points a row state of its own at the document's current bitmap and
// view, and hands rows to the callback one by one. The first row for an unallocated bitmap creates
// it, later rows fill and lengthen it, and EndScannedPage then cuts it to the rows received or
// takes a finished picture. The last test covers the height fix for bitmap files, whose rows are
// stored top first.
class ScanRowsTest : public ViewerScanTest {
 protected:
  void SetUp() override {
    ViewerScanTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
    // document and the view without testing them again.
    ASSERT_TRUE(StartViewer());
    doc_ = ScanDoc();
    ASSERT_NE(doc_, nullptr);
    state_.m_pBitmap = doc_->m_pCurrentPage->EnsureBitmap();
    state_.m_pView = doc_->GetViewrView();
    ASSERT_NE(state_.m_pView, nullptr);
  }
  // Feeds `count` rows of `pixels` pixels at `bits`, each filled with `value`
  // (or a ramp by row when `ramp`); the last answer.
  LONG Feed(int count, DWORD pixels, WORD bits, DWORD bytes = 0, BYTE value = 0x80, bool ramp = false) {
    // Bits are rounded up to whole bytes: 2592 pixels at 1 bit take 324 bytes, at 24 bits 7776. A
    // caller passes a count only to override this.
    if (!bytes) bytes = (pixels * bits + 7) / 8;
    std::vector<BYTE> data(bytes, value);
    LONG answer = 1;
    // Stops at the first answer other than 1, so the caller sees the refusal itself and not the
    // answer to a later row.
    for (int i = 0; i < count && answer == 1; ++i) {
      // Row 0 gets 0 and the last row 255; the max keeps a single row from dividing by zero.
      if (ramp) std::fill(data.begin(), data.end(), static_cast<BYTE>(i * 255 / std::max(1, count - 1)));
      // The row number starts again at 0 with each call of Feed, while the state's own count runs
      // on. The growth test relies on that count to place its rows.
      UpDnRowDesc row{data.data(), bytes, pixels, static_cast<DWORD>(i), bits, 0};
      answer = RowCallBackProc(HWND(), &row, reinterpret_cast<DWORD_PTR>(&state_));
    }
    return answer;
  }
  const KitBitmap& Page() const { return *state_.m_pBitmap; }

  CViewrDoc* doc_ = nullptr;
  docscope::ScanRowState state_;
};

// Three feeds of 1, 3600 and 750 rows. The bitmap holds 3600, so the 3601st row, number 3600,
// finds no room and lengthens it by 2.5 x 300 = 750. Row 4350 does the same. Height and storage
// are separate figures: storage goes from 3600 to 5400 once and then covers both 4350 and 5100.
TEST_F(ScanRowsTest, AWidePageRowBitmapIsAFootOfRowsAndGrowsByTwoAndAHalfInches) {
  ASSERT_EQ(Feed(1, 2592, 24), 1);
  EXPECT_EQ(Page().width, 2592);
  EXPECT_EQ(Page().height, 3600) << "d = 2592 x 100 / 864 = 300, 12 d rows";
  EXPECT_EQ(state_.m_nGrowth, 750);
  ASSERT_EQ(Feed(3600, 2592, 24, 0, 0x21), 1);
  EXPECT_EQ(Page().height, 4350) << "grown at row 3600";
  EXPECT_EQ(Page().rows_allocated, 5400) << "the storage grows by half again, not by the step";
  ASSERT_EQ(Feed(750, 2592, 24), 1);
  EXPECT_EQ(Page().height, 5100) << "and again at row 4350";
  EXPECT_EQ(Page().rows_allocated, 5400) << "within the storage: nothing copied";
  EXPECT_EQ(state_.m_nRows, 4351);
  std::vector<BYTE> row(3 * 2592);
  // Row 3600 is the last one filled with 0x21 and the first one beyond the original height. Row 0
  // came from the first feed with another value.
  ASSERT_EQ(KitGetRow(&Page(), row.data(), 3600, static_cast<int>(row.size())), kKitSuccess);
  EXPECT_EQ(row[0], 0x21) << "the rows received before the growth are kept";
}

TEST_F(ScanRowsTest, PalettesByDepth) {
  struct Case {
    const char* what;
    DWORD pixels;
    WORD bits;
    int colors;
    BYTE entry0, entry1, entry128;
  };
  const Case cases[] = {
      {"devgate's 8-bit thumbnail rows: a grey ramp", 288, 8, 256, 0, 1, 128},
      {"one bit: white, then black", 2592, 1, 2, 0xFF, 0, 0},
  };
  // Freeing the bitmap and zeroing the count makes the next row a first row again, which is when
  // size, depth and palette are set.
  for (const Case& c : cases) {
    KitFreeBitmap(state_.m_pBitmap);
    state_.m_nRows = 0;
    ASSERT_EQ(Feed(3, c.pixels, c.bits), 1) << c.what;
    EXPECT_EQ(Page().bits_per_pixel, c.bits) << c.what;
    EXPECT_EQ(Page().colors, c.colors) << c.what;
    EXPECT_EQ(Page().palette[0].rgbGreen, c.entry0) << c.what;
    EXPECT_EQ(Page().palette[1].rgbRed, c.entry1) << c.what;
    // The 1-bit palette has two entries, so entry 128 is looked at for the grey ramp only.
    if (c.colors > 128) {
      EXPECT_EQ(Page().palette[128].rgbBlue, c.entry128) << c.what;
    }
  }
  // The count is left at 3 here, and the row still makes a bitmap: what decides is that none is
  // allocated. The division is cut, 28800 / 864 = 33, giving 396 rows.
  KitFreeBitmap(state_.m_pBitmap);
  EXPECT_EQ(Feed(1, 288, 8), 1);
  EXPECT_EQ(Page().height, 12 * 33) << "d = 288 x 100 / 864 = 33";
}

// Two good rows come first, so the bitmap exists and the count has a value that must not move.
// Stop has an answer of its own, -1935; Cancel, a missing view and a missing state share -1911.
// None of them is an error to report.
TEST_F(ScanRowsTest, StopCancelAndMissingPartsEndTheScan) {
  ASSERT_EQ(Feed(2, 288, 8), 1);
  struct Case {
    const char* what;
    bool stop, cancel, no_view, no_state;
    LONG answer;
  };
  const Case cases[] = {
      {"Stop", true, false, false, false, -1935},
      {"Cancel", false, true, false, false, -1911},
      {"Cancel wins over Stop", true, true, false, false, -1911},
      {"no view", false, false, true, false, -1911},
      {"no state", false, false, false, true, -1911},
  };
  // Remembered outside the loop, because one case sets the state's view to null and the next needs
  // it back.
  CViewrView* view = state_.m_pView;
  for (const Case& c : cases) {
    view->m_bStopPressed = c.stop;
    view->m_bCancelPressed = c.cancel;
    state_.m_pView = c.no_view ? nullptr : view;
    std::vector<BYTE> data(288, 0);
    UpDnRowDesc row{data.data(), 288, 288, 0, 8, 0};
    EXPECT_EQ(RowCallBackProc(HWND(), &row, c.no_state ? 0 : reinterpret_cast<DWORD_PTR>(&state_)), c.answer)
        << c.what;
  }
  EXPECT_EQ(state_.m_nRows, 2) << "no row counted";
  EXPECT_TRUE(reports_.empty());
}

TEST_F(ScanRowsTest, RowsTheBitmapCannotTakeAreCutOrRefused) {
  ASSERT_EQ(Feed(1, 288, 8), 1);
  // A longer, wider row is cut to the bitmap's row.
  std::vector<BYTE> wide(4000, 0x40);
  UpDnRowDesc longer{wide.data(), 4000, 4000, 1, 8, 0};
  // More pixels than the bitmap's width is no error: 288 of the 4000 are stored and the row is
  // counted.
  EXPECT_EQ(RowCallBackProc(HWND(), &longer, reinterpret_cast<DWORD_PTR>(&state_)), 1);
  EXPECT_EQ(Page().width, 288);
  BYTE got[288]{};
  ASSERT_EQ(KitGetRow(&Page(), got, 1, 288), kKitSuccess);
  EXPECT_EQ(got[287], 0x40);
  struct Case {
    const char* what;
    bool data;
    DWORD bytes, pixels;
    WORD bits;
  };
  // Each row breaks one rule, and each must give kKitBadArgument and one report with the row
  // location. In the last case the 3 x 288 bytes are right for 24 bits; it is the change from the
  // bitmap's 8 bits that is refused.
  const Case cases[] = {
      {"no data", false, 288, 288, 8},
      {"a width of 0", true, 288, 0, 8},
      {"fewer bytes than the width needs", true, 100, 288, 8},
      {"a depth of 4", true, 288, 288, 4},
      {"another depth than the first row's", true, 3 * 288, 288, 24},
  };
  for (const Case& c : cases) {
    reports_.clear();
    std::vector<BYTE> data(4000, 0);
    UpDnRowDesc row{c.data ? data.data() : nullptr, c.bytes, c.pixels, 2, c.bits, 0};
    EXPECT_EQ(RowCallBackProc(HWND(), &row, reinterpret_cast<DWORD_PTR>(&state_)), kKitBadArgument) << c.what;
    ASSERT_EQ(reports_.size(), 1u) << c.what;
    EXPECT_EQ(reports_[0].location, docscope::kLocationScanRow) << c.what;
  }
  // The fed row and the shortened one; none of the refused rows was counted.
  EXPECT_EQ(state_.m_nRows, 2);
  // A first row of a new page that is refused makes no bitmap.
  KitFreeBitmap(state_.m_pBitmap);
  std::vector<BYTE> none(8, 0);
  UpDnRowDesc empty{none.data(), 8, 0, 0, 8, 0};
  EXPECT_EQ(RowCallBackProc(HWND(), &empty, reinterpret_cast<DWORD_PTR>(&state_)), kKitBadArgument);
  // The checks come before the bitmap is created, so a width of 0 cannot leave an empty one
  // behind.
  EXPECT_FALSE(Page().allocated);
  // 5 x 100 / 864 is 0, which would give a bitmap without rows, so the result is raised to 1.
  EXPECT_EQ(docscope::RowsPerInch(5), 1) << "a narrow row still makes rows";
}

TEST_F(ScanRowsTest, TheRowsArePaintedOnBlackAsTheyCome) {
  // The view paints the part not yet received in black while a scan is in progress, so the flag is
  // set by hand; no acquisition does it here.
  app_->m_bScanInProgress = TRUE;
  // Half of the 3600 rows a page of this width starts with. The ramp makes the late rows light, so
  // they stand out from the black below.
  ASSERT_EQ(Feed(1800, 2592, 24, 0, 0, true), 1);
  CViewrView* view = state_.m_pView;
  view->Invalidate();
  Settle();
  ASSERT_TRUE(Shot("VIEWER_SCANNING.PNG"));
  // Half the page in rows, the rest black: the view's lowest row is black,
  // a row in the upper part is not.
  RECT client{};
  ::GetClientRect(view->m_hWnd, &client);
  HDC dc = ::GetDC(view->m_hWnd);
  // The page may be shorter or taller than the client area, so the smaller bottom is used, and 2
  // pixels less keep the point inside.
  const int bottom = std::min<int>(client.bottom - 2, view->m_rectImage.bottom - 2);
  const COLORREF low = GetPixel(dc, 10, bottom);
  // Row 1700 is among the 1800 received and holds the grey 1700 x 255 / 1799 = 240. The zoom is a
  // percentage, so at 20 the row would lie at 340.
  const int received_y = 1700 * view->m_nZoom / 100;
  const COLORREF high = GetPixel(dc, 10, received_y);
  ::ReleaseDC(view->m_hWnd, dc);
  EXPECT_EQ(low, RGB(0, 0, 0));
  EXPECT_NE(high, RGB(0, 0, 0)) << "at " << received_y << " zoom " << view->m_nZoom;
}

// The page takes the height of the rows received, 3000 or 1000, but the storage is handled apart
// from it: with 3000 of 3600 used it stays, with 1000 it is cut down to fit.
TEST_F(ScanRowsTest, ThePageEndsWithTheRowsReceivedKeptOrShrunk) {
  struct Case {
    const char* what;
    int rows;
    int allocated;
  };
  const Case cases[] = {{"3000 rows of 3600 keep the storage", 3000, 3600}, {"1000 rows are shrunk", 1000, 1000}};
  for (const Case& c : cases) {
    KitFreeBitmap(state_.m_pBitmap);
    state_.m_nRows = 0;
    doc_->m_pScanRows = nullptr;
    ASSERT_EQ(Feed(c.rows, 2592, 1, 0, 0x0F), 1) << c.what;
    // The document's own state is the one the page ends with.
    doc_->m_pScanRows = std::make_unique<docscope::ScanRowState>();
    // The rows went in through the fixture's state, so bitmap and count are copied over;
    // EndScannedPage would otherwise see a page with no rows.
    doc_->m_pScanRows->m_pBitmap = state_.m_pBitmap;
    doc_->m_pScanRows->m_nRows = state_.m_nRows;
    doc_->m_pCurrentBitmap = state_.m_pBitmap;
    ASSERT_TRUE(doc_->EndScannedPage(FALSE, 0)) << c.what;
    EXPECT_EQ(Page().height, c.rows) << c.what;
    EXPECT_EQ(Page().rows_allocated, c.allocated) << c.what;
    BYTE row[324]{};
    // Reads the last row received, 2592 / 8 = 324 bytes. Its pattern must be unchanged, since the
    // cut drops unused rows without touching the others.
    ASSERT_EQ(KitGetRow(&Page(), row, c.rows - 1, 324), kKitSuccess);
    EXPECT_EQ(row[0], 0x0F) << c.what << ": the rows kept, not scaled";
  }
}

// The picture arrives in memory as a file image: a 14-byte file header, then the packed bitmap.
// The same block is used twice, first as made and then with a false height.
TEST_F(ScanRowsTest, APackedPictureBecomesThePageAndALyingOneIsRefused) {
  // The kit's picture of a 2 x 3 colour page, with its 14-byte file header.
  KitBitmap small;
  KitInitBitmap(&small);
  ASSERT_EQ(KitCreateBitmap(&small, 2, 3, 24, kKitTopDown, nullptr, 0), kKitSuccess);
  HGLOBAL dib{};
  ASSERT_EQ(KitToPackedDib(&small, &dib), kKitSuccess);
  const auto size = static_cast<DWORD>(GlobalSize(dib));
  // The vector starts as zeros, and only the signature and the total size are filled in; the rest
  // of the file header stays 0.
  std::vector<BYTE> picture(14 + size);
  picture[0] = 'B';
  picture[1] = 'M';
  for (int b = 0; b < 4; ++b) picture[2 + b] = static_cast<BYTE>((14 + size) >> (8 * b));
  // Copied before the handle is unlocked and freed, as the pointer is good only while the memory
  // is locked.
  std::memcpy(picture.data() + 14, GlobalLock(dib), size);
  GlobalUnlock(dib);
  GlobalFree(dib);
  KitFreeBitmap(&small);
  ASSERT_TRUE(doc_->EndScannedPage(TRUE, reinterpret_cast<LPARAM>(picture.data())));
  EXPECT_EQ(doc_->GetPageBitmap()->width, 2);
  EXPECT_EQ(doc_->GetPageBitmap()->height, 3);
  EXPECT_EQ(doc_->m_nFormat, kKitFormatBmp) << "one page";
  // Its header claims 3000 rows that its block does not hold.
  for (int b = 0; b < 4; ++b) picture[14 + 8 + b] = static_cast<BYTE>(3000 >> (8 * b));
  reports_.clear();
  EXPECT_FALSE(doc_->EndScannedPage(TRUE, reinterpret_cast<LPARAM>(picture.data())));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].location, docscope::kLocationScanPage);
}

// A bitmap file written by Python's struct: 4 x 3, 24 bits, rows top-down
// (negative height), each row a grey of its own.
void WriteTopDownBmp(const std::string& path) {
  // A row is 4 x 3 = 12 bytes, a multiple of 4, so no padding is needed and the file has 54 + 36 =
  // 90 bytes. The greys 10, 120 and 240 identify the rows from the top.
  const std::string script =
      "import struct,sys\n"
      "w,h=4,3\n"
      "rows=b''.join(bytes([v,v,v]*w) for v in (10,120,240))\n"
      "head=b'BM'+struct.pack('<IHHI',54+len(rows),0,0,54)+struct.pack('<IiiHHIIiiII',40,w,-h,1,24,0,len(rows),2835,2835,0,0)\n"
      "open(sys.argv[1],'wb').write(head+rows)\n";
  std::ofstream("/tmp/viewscan_bmp.py") << script;
  ASSERT_EQ(std::system(("python3 /tmp/viewscan_bmp.py '" + path + "'").c_str()), 0);
}

// The answer is the height found before any change. Reading with FALSE gives -3, the first TRUE
// again gives -3, which shows that FALSE wrote nothing, and the second TRUE finds 3.
TEST_F(ScanRowsTest, FixBmpHeightMakesATopDownFileBottomUpInItsHeaderOnly) {
  const std::string file = Host("C:\\scan\\topdown.bmp");
  WriteTopDownBmp(file);
  const std::string before = lumaro::test::ShellOutput("bmptopnm '" + file + "' 2>/dev/null | pnmtoplainpnm");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(docscope::FixBmpHeight("C:\\scan\\topdown.bmp", FALSE), -3) << "read only";
  EXPECT_EQ(docscope::FixBmpHeight("C:\\scan\\topdown.bmp", TRUE), -3);
  EXPECT_EQ(docscope::FixBmpHeight("C:\\scan\\topdown.bmp", TRUE), 3) << "now positive";
  struct Case {
    const char* what;
    std::string bytes;
    LONG answer;
  };
  const Case cases[] = {
      {"shorter than 54 bytes", "BM" + std::string(20, '\0'), 0},
      {"not a bitmap", std::string(60, 'x'), 1},
  };
  for (const Case& c : cases) {
    std::ofstream(Host("C:\\scan\\case.bmp"), std::ios::binary) << c.bytes;
    EXPECT_EQ(docscope::FixBmpHeight("C:\\scan\\case.bmp", TRUE), c.answer) << c.what;
  }
  EXPECT_EQ(docscope::FixBmpHeight("C:\\scan\\none.bmp", TRUE), 0) << "no file";
  // Puts the height at offset 22, after 2 + 20 bytes, and fills the file up to 54. The bytes 00 00
  // 00 80 are -2^31, which has no positive counterpart in 32 bits. The length of 4 is given
  // because the text contains zero bytes.
  std::string lowest = "BM" + std::string(20, '\0') + std::string("\0\0\0\x80", 4) + std::string(28, '\0');
  std::ofstream(Host("C:\\scan\\lowest.bmp"), std::ios::binary) << lowest;
  EXPECT_EQ(docscope::FixBmpHeight("C:\\scan\\lowest.bmp", TRUE), INT32_MIN);
  EXPECT_EQ(docscope::FixBmpHeight("C:\\scan\\lowest.bmp", TRUE), INT32_MIN) << "-2^31 is not rewritten";
  // The page loaded as the scan's file shows its rows upright: the rows
  // bmptopnm read from the original, top first.
  WriteTopDownBmp(file);
  KitBitmap loaded;
  KitInitBitmap(&loaded);
  // The file was written afresh, so this call finds -3 again and turns it into 3. The rows
  // themselves stay top first, which a positive height no longer tells the loader.
  const LONG height = docscope::FixBmpHeight("C:\\scan\\topdown.bmp", TRUE);
  ASSERT_EQ(doc_->LoadPageFile(&loaded, "C:\\scan\\topdown.bmp"), kKitSuccess);
  // Makes up for that: the loaded bitmap's orientation is swapped when the height had been
  // negative. Without the swap row 0 would be the grey 240 instead of 10.
  if (height < 0) loaded.view_perspective = loaded.view_perspective == kKitBottomUp ? kKitTopDown : kKitBottomUp;
  BYTE top[12]{}, last[12]{};
  ASSERT_EQ(KitGetRow(&loaded, top, 0, 12), kKitSuccess);
  ASSERT_EQ(KitGetRow(&loaded, last, 2, 12), kKitSuccess);
  EXPECT_NE(before.find("10 10 10"), std::string::npos);
  EXPECT_LT(before.find("10 10 10"), before.find("240 240 240")) << "bmptopnm: the grey 10 row is the top";
  EXPECT_EQ(top[0], 10);
  EXPECT_EQ(last[0], 240);
  KitFreeBitmap(&loaded);
}

}  // namespace
}  // namespace docscope_test
