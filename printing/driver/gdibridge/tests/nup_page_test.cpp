// The N-up page renderer through the job's virtual printer: pages whose
// printable area is solid black reduce to cells whose black pixels the test
// computes from the sheet's arithmetic, written out below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/driver/gdibridge/tests/page_output_fixture.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// A 300 dpi page of 400 x 520 paper whose printable area of 360 x 460 lies
// 20 pixels from the left and 30 from the top, in 5 bands of 92 rows.
const Plane kBlack{300, 360, 460, 5, 92, 92};
const Paper kPaper{400, 520, 20, 30};

// Four on a sheet of that page, worked out by hand:
//   gaps 75 (a quarter inch); cell (360 - 75) / 2 = 142 by (460 - 150) / 2 = 155;
//   the paper fitted into it: 155 x 400 / 520 = 119 wide, 155 high;
//   image 360 x 119 / 400 = 107 by 460 x 155 / 520 = 137, offset 5, 8;
//   margins (360 - 75 - 238) / 3 = 15 and (460 - 2 x 230) / 3 = 0;
//   cell columns 15 and 224, images from 20 and 229;
//   row tops 75 and 305, images from 83 and 313, 137 rows each.
struct Rect {
  std::uint32_t left, top, right, bottom;
  bool Holds(std::uint32_t x, std::uint32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};
const Rect kFourUpImages[4] = {{20, 83, 127, 220}, {229, 83, 336, 220}, {20, 313, 127, 450}, {229, 313, 336, 450}};

class NUpPageTest : public PageOutputTest {
 protected:
  void SetUp() override {
    PageOutputTest::SetUp();
    g_replay.solid = true;
    g_replay.inkAll = true;
  }
  void Configure(std::uint16_t perSheet, N_UP_OPTIONS options) {
    Document* d = job_->document;
    d->pagesPerSheet = perSheet;
    d->nUpOptions = options;
    d->ConfigureNUpWizard();
  }
  // Registers `count` pages of the plane; they wait for the sheet.
  void AddPages(int count, const Plane* black, const Plane* colour = nullptr, std::uint16_t orientation = 1,
                const Paper& paper = kPaper) {
    for (int i = 0; i < count; ++i) {
      DDIPage* page = MakePage(black, colour, orientation, 90, paper);
      page->pageData.pageLoaded = 1;
      ASSERT_EQ(DocRegisterPage(job_->document, job_, page), 0);
    }
  }
  // Every black dot of the recorded sheet lies in one of the rectangles, and
  // every pixel of them is black.
  void ExpectBlackExactly(const std::vector<Rect>& rects, std::uint32_t width, std::uint32_t height) {
    int wrong = 0;
    for (std::uint32_t y = 0; y < height && wrong < 5; ++y)
      for (std::uint32_t x = 0; x < width && wrong < 5; ++x) {
        bool want = false;
        for (const Rect& r : rects) want = want || r.Holds(x, y);
        if (BlackAt(x, y) != want) {
          ADD_FAILURE() << "pixel " << x << "," << y << " should be " << (want ? "black" : "white");
          ++wrong;
        }
      }
  }
};

TEST_F(NUpPageTest, FourSolidPagesFillTheirCellsExactly) {
  Configure(4, {1, 1, 1, 0});
  AddPages(4, &kBlack);
  ASSERT_EQ(DocDocumentComplete(job_->document, job_), 0);
  EXPECT_EQ(Calls("StartPage"), std::vector<std::string>({"StartPage0"}));
  // The lead-in band of 27 rows shortens the first distance: 75 - 27 rows.
  EXPECT_EQ(Calls("Blank"), std::vector<std::string>({"Blank384", "Blank600"}));
  ExpectBlackExactly({kFourUpImages, kFourUpImages + 4}, 360, 470);
  EXPECT_EQ(encapsulator_->sheet.size(), 460u) << "the sheet ends at the last row's cell";
}

TEST_F(NUpPageTest, AShortLastGroupLeavesItsMissingCellsWhiteAndUnframed) {
  Configure(4, {1, 1, 1, 1});
  AddPages(3, &kBlack);
  ASSERT_EQ(DocDocumentComplete(job_->document, job_), 0);
  // Frames: cell columns 15 and 224, 119 wide; row tops 75 and 305, 155 high.
  std::vector<Rect> black = {kFourUpImages, kFourUpImages + 3};
  const Rect cells[3] = {{15, 75, 134, 230}, {224, 75, 343, 230}, {15, 305, 134, 460}};
  for (const Rect& c : cells) {
    black.push_back({c.left, c.top, c.right, c.top + 1});
    black.push_back({c.left, c.bottom - 1, c.right, c.bottom});
    black.push_back({c.left, c.top, c.left + 1, c.bottom});
    black.push_back({c.right - 1, c.top, c.right, c.bottom});
  }
  ExpectBlackExactly(black, 360, 470);
}

TEST_F(NUpPageTest, TwoPageletsOfAPortraitPageLieTurnedInTwoRows) {
  // The page drawn turned: 460 across, 360 down in 4 bands of 90. Source
  // 460 x 360, area 360 x 460, gaps 75, cell 360 x (460 - 150) / 2 = 155;
  // the turned paper 520 x 400 fitted: 155 x 520 / 400 = 201 wide; image
  // 460 x 201 / 520 = 177 by 360 x 155 / 400 = 139, offset 7, 11; margins
  // (360 - 201) / 2 = 79 and 0: images from column 86, rows 86 and 316.
  const Plane turned{300, 360, 460, 4, 90, 90};
  Configure(2, {1, 1, 1, 0});
  AddPages(2, &turned);
  ASSERT_TRUE(job_->document->IsOrientationSwapped());
  ASSERT_EQ(DocDocumentComplete(job_->document, job_), 0);
  ExpectBlackExactly({{86, 86, 263, 225}, {86, 316, 263, 455}}, 360, 470);
}

TEST_F(NUpPageTest, BandsShorterThanTheLeadInSendNone) {
  // 10 bands of 46 rows scale to 14: no lead-in, the first distance whole.
  const Plane thin{300, 360, 460, 10, 46, 46};
  Configure(4, {1, 1, 1, 0});
  AddPages(4, &thin);
  ASSERT_EQ(DocDocumentComplete(job_->document, job_), 0);
  EXPECT_EQ(Calls("Blank"), std::vector<std::string>({"Blank600", "Blank600"}));
  ExpectBlackExactly({kFourUpImages, kFourUpImages + 4}, 360, 470);
}

TEST_F(NUpPageTest, ALastBandThatScalesToNothingIsNotRendered) {
  // 3 bands of 153 and a last band of 1 row, which scales to 0 rows.
  const Plane shortLast{300, 360, 460, 4, 153, 1};
  Configure(4, {1, 1, 1, 0});
  AddPages(4, &shortLast);
  ASSERT_EQ(DocDocumentComplete(job_->document, job_), 0);
  for (const std::string& render : g_replay.renders) EXPECT_EQ(render.find(":4:"), std::string::npos) << render;
  ExpectBlackExactly({kFourUpImages, kFourUpImages + 4}, 360, 470);
}

TEST_F(NUpPageTest, TheSheetIsBlankOnlyWhenEveryPageIsAndCarriesNoScanInformation) {
  Configure(2, {1, 1, 1, 0});
  const Plane turned{300, 360, 460, 4, 90, 90};
  AddPages(4, &turned);
  auto* pages = const_cast<PageList*>(&job_->document->Pages());
  for (std::uint16_t i = 0; i < 4; ++i) dynamic_cast<DDIPage*>(pages->Peek(i))->pageData.pageBlank = i < 2 ? 1 : 0;
  dynamic_cast<DDIPage*>(pages->Peek(2))->pageData.pageBlank = 1;
  const DDIPage* last = dynamic_cast<DDIPage*>(pages->Peek(3));
  ASSERT_NE(last->pageScanInfo, nullptr);
  ASSERT_EQ(DocDocumentComplete(job_->document, job_), 0);
  EXPECT_EQ(encapsulator_->pageBlank, std::vector<std::uint32_t>({1, 0}));
  EXPECT_EQ(encapsulator_->scanInfo, std::vector<const void*>({nullptr, nullptr}));
}

// Two pages on a sheet of four leave two cells white: the row or the column
// that the order fills last.
TEST_F(NUpPageTest, ThePlacementOptionsChooseTheCells) {
  struct Case {
    N_UP_OPTIONS options;
    bool landscape;
    int filled[2];  // the cells of pages 0 and 1: 0 top left, 1 top right, 2 bottom left, 3 bottom right
  } cases[] = {
      {{1, 1, 1, 0}, false, {0, 1}}, {{0, 1, 1, 0}, false, {1, 0}}, {{1, 0, 1, 0}, false, {2, 3}},
      {{0, 0, 1, 0}, false, {3, 2}}, {{1, 1, 0, 0}, false, {0, 2}}, {{0, 1, 0, 0}, false, {1, 3}},
      {{1, 0, 0, 0}, false, {2, 0}}, {{0, 0, 0, 0}, false, {3, 1}},
      // A landscape sheet: left to right becomes not top to bottom, top to
      // bottom becomes left to right, across first is inverted.
      {{1, 1, 1, 0}, true, {1, 3}}, {{0, 1, 1, 0}, true, {3, 1}}, {{1, 0, 1, 0}, true, {0, 2}},
      {{0, 0, 1, 0}, true, {2, 0}}, {{1, 1, 0, 0}, true, {1, 0}}, {{0, 1, 0, 0}, true, {3, 2}},
      {{1, 0, 0, 0}, true, {0, 1}}, {{0, 0, 0, 0}, true, {2, 3}},
  };
  // A landscape page: its extents and paper given turned, the same cells.
  const Plane wide{300, 460, 360, 5, 92, 92};
  const Paper widePaper{520, 400, 20, 30};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.options.leftToRight) + std::to_string(c.options.topToBottom) +
                 std::to_string(c.options.acrossFirst) + (c.landscape ? " landscape" : " portrait"));
    encapsulator_->sheet.clear();
    Configure(4, c.options);
    if (c.landscape) AddPages(2, &wide, nullptr, 2, widePaper);
    else AddPages(2, &kBlack);
    ASSERT_EQ(job_->document->RenderJob(job_), 0);
    ExpectBlackExactly({kFourUpImages[c.filled[0]], kFourUpImages[c.filled[1]]}, 360, 470);
  }
}

}  // namespace
}  // namespace gdibridge_test
