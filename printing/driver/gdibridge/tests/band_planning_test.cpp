// The band planning's tables: band sizes, pattern factors, the kinds of the
// logical pages, NEXTBAND's results, banner paper, and the photo-pen warning.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/system_root.h"
#include "platform/kernel/error.h"
#include "printing/common/per_cis.h"
#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/band_planning.h"
#include "printing/driver/gdibridge/user_mode/band_renderer_binding.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Feeds tables of inputs to the steps that plan a page and compares the sizes, kinds and codes
// they give. The first two tests call plain calculations; the rest work on the current page of an
// open job, whose fields they set by hand before calling a step. Results land in the page, in its
// page data and in the job's driver data, so a step can depend on what an earlier one left there.
// The last test opens its own jobs and takes them through the scanning pass into the recording
// pass.
TEST(ComputeRPLSizesTest, BandsAreAlignedAndTheLastTakesTheRest) {
  // The columns are the length, the band count asked for, then the expected band height, count,
  // last height and return code. For 3300 rows in 10 bands, 330 each rounds up to 336, a multiple
  // of 8; nine of those take 3024 rows and leave 276 for the last.
  struct Case {
    const char* what;
    std::int32_t length;
    std::uint16_t count, height, resultCount, last;
    std::int32_t result;
  } cases[] = {
      {"ten bands of a letter page", 3300, 10, 336, 10, 276, 0},
      {"three bands", 100, 3, 40, 3, 20, 0},
      {"one band rounded up to the alignment", 100, 1, 104, 1, 100, 0},
      {"fewer bands than asked when they round up", 100, 7, 16, 7, 4, 0},
      {"as many rows as bands", 8, 8, 8, 1, 8, 0},
      {"no band count", 3300, 0, 0, 0, 0, -1600},
      {"a page shorter than its band count", 5, 8, 0, 8, 0, -1600},
      {"margins that eat the paper", 0, 8, 0, 8, 0, -1600},
      {"a negative printable height", -40, 8, 0, 8, 0, -1600},
  };
  for (const Case& c : cases) {
    std::uint16_t count = c.count, height = 0, last = 0;
    EXPECT_EQ(DDIPage::ComputeRPLSizes(c.length, 8, &count, &height, &last), c.result) << c.what;
    // A refused case is checked for its return code alone; the other expected columns of its row
    // are not compared.
    if (c.result != 0) continue;
    EXPECT_EQ(height, c.height) << c.what;
    EXPECT_EQ(count, c.resultCount) << c.what;
    EXPECT_EQ(last, c.last) << c.what;
    // The full bands and the last one must add up to the length exactly, so no row is lost or
    // covered twice. With 8 rows and 8 bands asked for, one band of 8 takes them all and the count
    // drops to 1.
    EXPECT_EQ((count - 1) * height + last, c.length) << c.what;
  }
}

// 300 dpi gives 2, 600 gives 4 and 1200 gives 8, each axis on its own. 225 is one and a half steps
// and gives 2, so the fraction is not cut off, while 74 and even 0 still give 1 rather than a zero
// factor.
TEST(ResToPattFacTest, FactorsGrowPer150Dpi) {
  struct Case {
    std::uint16_t x, y;
    std::uint8_t fx, fy;
  } cases[] = {{150, 150, 1, 1}, {300, 600, 2, 4}, {600, 300, 4, 2}, {74, 0, 1, 1}, {1200, 225, 8, 2}};
  for (const Case& c : cases) {
    PAGESTUFFtag page{};
    page.resolutionX = c.x;
    page.resolutionY = c.y;
    std::uint8_t fx = 0, fy = 0;
    ResToPattFac(&fx, &fy, &page);
    EXPECT_EQ(fx, c.fx) << c.x;
    EXPECT_EQ(fy, c.fy) << c.y;
  }
}

// Opens a job for each test and keeps its current page. A fatal failure in SetUp skips the test
// body, so the tests can use page_ without checking it.
class BandPlanningTest : public UserModeTest {
 protected:
  void SetUp() override {
    UserModeTest::SetUp();
    ASSERT_TRUE(OpenJob());
    page_ = CurrentDDIPage(job_);
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    // The query is set through a free function and not through the fixture, so it is taken out
    // here, before the next test can meet PenAnswer.
    SetPhotoPenQuery(nullptr);
    UserModeTest::TearDown();
  }
  DDIPage* page_ = nullptr;
};

// The depth kind selects the colour layout: 1 gives three 1-bit planes, 2 one 8-bit plane and 64
// three 8-bit planes. The black plane stays at one bit throughout.
TEST_F(BandPlanningTest, ColourDepthAndBlackPlaneKindsGiveThePixelLayouts) {
  struct Case {
    std::int16_t depthKind;
    std::int16_t pageKind, bits, planes;
    std::uint32_t renderer, colorKind;
  } cases[] = {{1, 1, 1, 3, 4, 2}, {2, 2, 8, 1, 10, 3}, {64, 3, 8, 3, 15, 4}};
  for (const Case& c : cases) {
    page_->pageData.printMode.colorDepthKind = c.depthKind;
    page_->pageData.printMode.blackPlaneKind = 1;
    ASSERT_EQ(page_->NBResBitDepthRenderCalc(job_), 0) << c.depthKind;
    EXPECT_EQ(page_->colorPageKind, c.pageKind) << c.depthKind;
    EXPECT_EQ(page_->colorBitsPerPixel, c.bits) << c.depthKind;
    EXPECT_EQ(page_->colorPlanes, c.planes) << c.depthKind;
    EXPECT_EQ(page_->colorRendererId, c.renderer) << c.depthKind;
    EXPECT_EQ(job_->driverData->colorColorKind, c.colorKind) << c.depthKind;
    EXPECT_EQ(page_->kPageKind, 0);
    EXPECT_EQ(page_->kBitsPerPixel, 1);
    EXPECT_EQ(page_->kPlanes, 1);
    EXPECT_EQ(page_->kRendererId, 0);
    EXPECT_EQ(job_->driverData->kColorKind, 1u);
  }
  // Kind 0 for both is accepted and means neither page exists. The page kind is then -1, because 0
  // is already the kind of a real black page.
  page_->pageData.printMode.colorDepthKind = 0;
  page_->pageData.printMode.blackPlaneKind = 0;
  ASSERT_EQ(page_->NBResBitDepthRenderCalc(job_), 0);
  EXPECT_EQ(page_->colorPageKind, -1);
  EXPECT_EQ(page_->kPageKind, -1);
  EXPECT_EQ(job_->driverData->colorColorKind, 0u);
  EXPECT_EQ(job_->driverData->kColorKind, 0u);
  // Each pair has one unsupported value beside a supported one, so the depth and the black plane
  // are shown to be refused separately.
  for (auto [depth, black] : {std::pair{3, 1}, std::pair{1, 2}}) {
    page_->pageData.printMode.colorDepthKind = static_cast<std::int16_t>(depth);
    page_->pageData.printMode.blackPlaneKind = static_cast<std::uint16_t>(black);
    EXPECT_EQ(page_->NBResBitDepthRenderCalc(job_), -1600) << depth << " " << black;
  }
}

// Several job codes share one result, and codes such as -77 and -1600 give -1. The job's state is
// looked at as well as its error, so both must be 0 before a pass opens.
TEST_F(BandPlanningTest, NextBandResultsMapTheJobsCodes) {
  struct Case {
    std::int32_t code;
    std::int16_t result;
  } cases[] = {{-6, -2}, {-500, -2}, {-1105, -2}, {-1107, -2}, {-503, -5},
               {-502, -4}, {-10, -4}, {-501, -3}, {-77, -1}, {-1600, -1}};
  std::int16_t point[2], rect[4];
  for (const Case& c : cases) {
    job_->drawError = c.code;
    // Cleared for each case so that the cancelled error after -501 can only come from this call.
    SetLastError(0);
    EXPECT_EQ(ControlNEXTBAND(job_, point, rect), c.result) << c.code;
    if (c.code == -501) {
      EXPECT_EQ(GetLastError(), ERROR_PRINT_CANCELLED);
    }
  }
  job_->drawError = 0;
  job_->jobState = kJobStateFaxAbandoned;
  EXPECT_EQ(ControlNEXTBAND(job_, point, rect), -3);
  job_->jobState = 1;
  EXPECT_EQ(ControlNEXTBAND(job_, point, rect), -1);
  job_->jobState = 0;
  // A sound job opens the scanning pass over the whole printable page.
  EXPECT_EQ(ControlNEXTBAND(job_, point, rect), 1);
  EXPECT_EQ(job_->driverData->drawingEnabled, 1);
  EXPECT_EQ(job_->driverData->scanPass, 1u);
  const PAPERFORMAT& f = page_->pageData.pageFormat;
  EXPECT_EQ(rect[2], f.width - f.leftMargin - f.rightMargin);
  EXPECT_EQ(rect[3], f.length - f.topMargin - f.bottomMargin);
  EXPECT_GT(rect[3], 0);
}

TEST_F(BandPlanningTest, BannerPaperForcesManyColoursAndPrintModeFour) {
  page_->pageData.paperSize = 269;
  ResetPageData(job_);
  page_->NBForceHiColors(job_);
  EXPECT_EQ(job_->driverData->hiColorsForced, 1u);
  // Neither grey nor colour is passed, yet the class is 12: the forced flag decides. Without it,
  // the same two zeros give 10 in the colour class test.
  page_->NBDeterminePageNumColors(job_, 0, 0);
  EXPECT_EQ(page_->pageData.colorClass, 12);
  std::int32_t mono = 1, colour = 0, grey = 0;
  page_->NBDetermineMonoColorAndGray(job_, &mono, &colour, &grey);
  EXPECT_EQ(colour, 1) << "the forced object is black and colour";
  for (auto [type, forced] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{3, 4}, std::pair{5, 4}}) {
    page_->pageData.printMode.modeType = type;
    page_->NBForceBannerKFort();
    EXPECT_EQ(page_->pageData.printMode.modeType, forced) << type;
  }
  // The same mode type 3 that became 4 above stays 3 on this paper, so it is the paper size that
  // triggers the change.
  page_->pageData.paperSize = 1;
  page_->pageData.printMode.modeType = 3;
  page_->NBForceBannerKFort();
  EXPECT_EQ(page_->pageData.printMode.modeType, 3);
}

// The class steps up at 10 and at 60 allocated colours: 9 gives 10, 10 and 59 give 11, 60 gives
// 12. With neither grey nor colour on the page the count is ignored, and 100 still gives 10.
TEST_F(BandPlanningTest, ColourClassesFollowTheColoursAllocated) {
  struct Case {
    std::uint16_t allocated;
    std::int32_t grey, colour;
    std::uint16_t colorClass;
  } cases[] = {{9, 0, 1, 10}, {10, 0, 1, 11}, {59, 1, 0, 11}, {60, 0, 1, 12}, {100, 0, 0, 10}};
  for (const Case& c : cases) {
    job_->driverData->allocCount = c.allocated;
    // A forced flag would override the count, so it is cleared for each case.
    job_->driverData->hiColorsForced = 0;
    page_->NBDeterminePageNumColors(job_, c.grey, c.colour);
    EXPECT_EQ(page_->pageData.colorClass, c.colorClass) << c.allocated;
  }
}

std::vector<std::int32_t> g_penAnswers;
int g_penQuestions = 0;
// Gives the scripted answers in turn, then 0 once they run out, and counts each question even past
// the end. It is a plain function with no object behind it, so the script and counter are globals
// that a test must reset itself.
std::int32_t PenAnswer(VirtualPrinter*, const char16_t*, std::uint16_t* state) {
  *state = 7;
  const std::size_t at = static_cast<std::size_t>(g_penQuestions++);
  return at < g_penAnswers.size() ? g_penAnswers[at] : 0;
}

TEST_F(BandPlanningTest, APhotoPenOnTheFirstMonoPageIsWarnedOfAndAskedAgain) {
  job_->printerFamily = 12;
  SetPhotoPenQuery(&PenAnswer);
  // The first answer reports the pen, which raises the warning and a second question; the second
  // answer says it is gone, and that one is kept.
  g_penAnswers = {1, 0};
  g_penQuestions = 0;
  const std::size_t before = Reports();
  EXPECT_EQ(page_->NBSetupPrintModes(job_, 1, 0), 0);
  EXPECT_EQ(g_penQuestions, 2);
  EXPECT_EQ(page_->pageData.photoPen, 0u) << "the second answer";
  EXPECT_EQ(Reports(), before + 1);

  // Page 2 raises nothing; a colour page 1 neither.
  g_penAnswers = {1, 1};
  g_penQuestions = 0;
  page_->pageNumber = 2;
  EXPECT_EQ(page_->NBSetupPrintModes(job_, 1, 0), 0);
  page_->pageNumber = 1;
  // Page 2 may have asked too, so the count restarts here; a single question then shows that
  // without a warning nothing is asked again.
  g_penQuestions = 0;
  EXPECT_EQ(page_->NBSetupPrintModes(job_, 0, 1), 0);
  EXPECT_EQ(g_penQuestions, 1);
  EXPECT_EQ(page_->pageData.photoPen, 1u);
  EXPECT_EQ(Reports(), before + 1);

  // Other printer classes leave the pen as it was.
  job_->printerFamily = 4;
  page_->pageData.photoPen = 1;
  g_penQuestions = 0;
  EXPECT_EQ(page_->NBSetupPrintModes(job_, 1, 0), 0);
  // The count is the real proof here: the script would also have answered 1, so the pen value
  // alone could not show that nothing was asked.
  EXPECT_EQ(g_penQuestions, 0);
  EXPECT_EQ(page_->pageData.photoPen, 1u);
}

// Test automation runs the hook of the program directory for one page; a
// hook anywhere else on the search path is never loaded.
TEST_F(BandPlanningTest, TestAutomationRunsTheProgramDirectorysHookOnce) {
  namespace fs = std::filesystem;
  const fs::path programs = root_.ProgramDirectory();
  // Follows the link to the hook's real file, so the test can link it under the loaded name in one
  // directory and then in the other.
  const fs::path fake = fs::read_symlink(programs / "gbfaketesthook.dll");
  // Counts the hook's calls in the whole debug log, so the numbers below are running totals. The
  // COM7 in the search text is the port stored below.
  const auto hookCalls = [] {
    const std::string log = DebugLog();
    std::size_t n = 0;
    for (std::size_t at = log.find("TransferAutotestEnvironment COM7"); at != std::string::npos;
         at = log.find("TransferAutotestEnvironment COM7", at + 1))
      ++n;
    return n;
  };
  std::int32_t error = 0;
  PerTestAuto store(&error);
  store.StoreStr(u"TestAutoPort", u"COM7");

  // Elsewhere on the search path only: not loaded.
  fs::create_symlink(fake, lumaro::HostPathOf(lumaro::kSystemDirectory) + "/testhook.DLL");
  store.StoreStr(u"TestAutoActive", u"Yes");
  EXPECT_EQ(page_->NBDoTestAuto(job_), 0);
  EXPECT_EQ(hookCalls(), 0u);

  fs::create_symlink(fake, programs / "testhook.DLL");
  // Stored again so that this call starts switched on whatever the previous one left in the
  // setting.
  store.StoreStr(u"TestAutoActive", u"Yes");
  EXPECT_EQ(page_->NBDoTestAuto(job_), 0);
  EXPECT_EQ(hookCalls(), 1u);
  char16_t active[6] = {};
  store.RetrieveStr(u"TestAutoActive", active, 6);
  // The run leaves the setting at No, and the next call adds nothing to the count.
  EXPECT_EQ(std::u16string(active), u"No");
  EXPECT_EQ(page_->NBDoTestAuto(job_), 0);
  EXPECT_EQ(hookCalls(), 1u) << "once";
}

TEST_F(BandPlanningTest, ThePrintModeGivesResolutionsFormatsAndBands) {
  // The simulated printer: black 600 x 600, colour 300 x 300 (taken as the
  // page's resolution), eight bands, three 1-bit colour planes.
  ASSERT_EQ(page_->NBSetupPrintModes(job_, 0, 1), 0);
  EXPECT_EQ(page_->pageData.kResolution[0], 600);
  EXPECT_EQ(page_->pageData.kResolution[1], 600);
  EXPECT_EQ(page_->pageData.colorResolution[0], page_->pageData.pageResolution[0]);
  EXPECT_EQ(page_->pageData.colorResolution[1], page_->pageData.pageResolution[1]);
  EXPECT_EQ(page_->bandCount, 8);
  EXPECT_EQ(page_->pageData.printMode.blackPlaneKind, 1);
  EXPECT_EQ(page_->pageData.modeFlag, 1u);
  ASSERT_EQ(page_->NBResBitDepthRenderCalc(job_), 0);
  job_->driverData->rbProcs.RBOpenPage = nullptr;  // nothing is opened: the geometry only
  PAGESTUFFtag colour{}, black{};
  const std::int32_t colourLength = page_->NBCalcClogpageinfo(&colour, true);
  // The black page takes the colour page as input, so the colour page has to be calculated first.
  const std::int32_t blackLength = page_->NBCalcKlogpageinfo(&black, &colour, true);
  EXPECT_EQ(colourLength, colour.pageExtentY);
  EXPECT_EQ(blackLength, black.pageExtentY);
  EXPECT_EQ(black.bandCount, colour.bandCount);
  // 600 over 300 gives 2: a black band has twice the rows of a colour band, so both cover the same
  // strip of paper and the two band counts can match.
  const std::uint32_t ratio = page_->pageData.kResolution[1] / page_->pageData.colorResolution[1];
  EXPECT_EQ(black.bandHeight, colour.bandHeight * ratio);
  EXPECT_EQ((black.bandCount - 1) * black.bandHeight + black.lastBandHeight, black.pageExtentY);
  EXPECT_EQ(colour.listKind, 2u);
  EXPECT_EQ(black.listKind, 1u);
  EXPECT_EQ(black.patternScaleX, 4);
  EXPECT_EQ(black.fixed100, 100);
}

}  // namespace
}  // namespace gdibridge_test

namespace gdibridge_test {
namespace {

// A page larger than the printable area of its paper cannot be laid out: its
// recording pass is refused (the engine's EndPage then fails) instead of
// printing the part that fits.
TEST_F(UserModeTest, APageLargerThanItsPapersPrintableAreaIsRefused) {
  // The first size fits exactly; each of the others exceeds it by one in a single direction, so
  // both limits are tested at their edge.
  const struct {
    const char* what;
    int width, height;
    std::int16_t result;
  } cases[] = {
      {"a page within letter's printable area", 2400, 3138, 1},
      {"one column too wide", 2401, 3138, -1},
      {"one row too long", 2400, 3139, -1},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(OpenJob(SmallPage(c.width, c.height))) << c.what;
    std::int16_t point[2], rect[4];
    // The scanning pass opens even for a page that is too large; only the second call, for the
    // recording pass, refuses it. Both calls are needed, in this order.
    ASSERT_EQ(ControlNEXTBAND(job_, point, rect), 1) << c.what << ": the scanning pass";
    EXPECT_EQ(ControlNEXTBAND(job_, point, rect), c.result) << c.what << ": the recording pass";
    CloseJob();
  }
}

}  // namespace
}  // namespace gdibridge_test
