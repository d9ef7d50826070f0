// The plain page renderer through the job's virtual printer: bands replayed
// by a stand-in band renderer, the virtual printer's encapsulator recording
// what reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/printcore/virtual_printer.h"
#include "tests/printer_fixture.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// The stand-in band renderer: a band listed in its logical page's ink set
// comes back with its first row black, any other band empty.
struct StandInReplay {
  std::set<std::uint16_t> inked[3];  // by list kind: 1 black, 2 colour
  bool refuseOpen = false;
  std::vector<std::string> renders;   // "<list kind>:<band>:<rows>"
};
StandInReplay g_replay;

std::int16_t StandInOpen(ReplayPage* page, const PAGESTUFFtag* d, std::uint32_t, const void*, const RBPACALLBACKS*,
                         void*, std::uint32_t, std::uint32_t) {
  if (page == nullptr) return 398;
  if (g_replay.refuseOpen) return -2;
  page->indexBufferOffset = d->listKind;
  page->bandCount = d->bandCount;
  return 0;
}

std::int16_t StandInRender(ReplayPage* page, std::uint16_t band, QXBITMAP* bitmap, std::uint16_t first,
                           std::uint16_t last) {
  const std::uint32_t kind = page->indexBufferOffset;
  g_replay.renders.push_back(std::to_string(kind) + ":" + std::to_string(band) + ":" +
                             std::to_string(last - first + 1));
  if (g_replay.inked[kind].count(band) == 0) return 1;
  auto* bits = static_cast<std::uint8_t*>(bitmap->bmBits);
  std::memset(bits, 0, static_cast<std::size_t>(bitmap->bmWidthBytes) * bitmap->bmPlanes);
  return 0;
}

std::int16_t StandInClose(ReplayPage*) { return 0; }

// Writes down, row by row, whether a row carried ink.
class RowRecorder : public printcore_test::RecordingEncapsulator {
 public:
  using RecordingEncapsulator::RecordingEncapsulator;
  std::int32_t StartRasterRow(std::int16_t planes, std::int16_t black, std::int16_t* last,
                              std::uint32_t options) override {
    inked.push_back(*last != -1);
    return RecordingEncapsulator::StartRasterRow(planes, black, last, options);
  }
  std::vector<bool> inked;
};

struct Plane {
  std::uint16_t resolution;
  std::uint16_t width, height, bands, bandHeight, lastBandHeight;
};

class SimplePageTest : public UserModeTest {
 protected:
  void SetUp() override {
    UserModeTest::SetUp();
    g_replay = StandInReplay{};
    ASSERT_TRUE(OpenJob());
    // The pages here are the test's own.
    Page* first = job_->driverData->pageObject;
    first->DestroyPage(job_, 1);
    delete first;
    VirtualPrinter* vp = job_->virtualPrinter;
    ASSERT_NE(vp, nullptr);
    std::int32_t error = 0;
    encapsulator_ = new RowRecorder(vp->Capabilities(), vp->PerPrinter(), &error);
    ASSERT_EQ(error, 0);
    vp->AttachEncapsulator(encapsulator_);
    ASSERT_EQ(vp->OpenJob(job_, &job_->vpJob), 0);
    RBPROCTABLE& procs = job_->driverData->rbProcs;
    procs.RLOpenPage = &StandInOpen;
    procs.RLRenderRPL = &StandInRender;
    procs.RLClosePage = &StandInClose;
    job_->tempFile = 1;  // a display-list file the stand-in never reads
  }
  void TearDown() override {
    job_->tempFile = 0;
    UserModeTest::TearDown();
  }

  // A direct job's page, registered with the document, which prints it.
  std::int32_t PrintPage(const Plane* black, const Plane* colour, std::uint16_t orientation = 1,
                         std::int16_t landscapeAngle = 90) {
    std::int32_t result = 0;
    auto* page = new DDIPage(job_, 1, job_->pageData, &result);
    EXPECT_EQ(result, 0);
    page->pageData.orientation = orientation;
    page->pageData.pageFormat.portraitAngle = 0;
    page->pageData.pageFormat.landscapeAngle = landscapeAngle;
    page->pageData.pageResolution[0] = page->pageData.pageResolution[1] = 600;
    const bool rotated = orientation == 2 && (landscapeAngle == 90 || landscapeAngle == 270);
    const auto fill = [&](const Plane& p, PAGESTUFFtag* stuff, PAPERFORMAT* format, std::int16_t* resolution,
                          std::uint32_t listKind) {
      *stuff = PAGESTUFFtag{};
      stuff->bandCount = p.bands;
      stuff->bandHeight = p.bandHeight;
      stuff->lastBandHeight = p.lastBandHeight;
      stuff->listKind = listKind;
      *format = PAPERFORMAT{};
      // The format is the page's unturned paper; the band renderer draws it turned.
      format->width = static_cast<std::int16_t>(rotated ? p.height : p.width);
      format->length = static_cast<std::int16_t>(rotated ? p.width : p.height);
      resolution[0] = resolution[1] = static_cast<std::int16_t>(p.resolution);
      page->bandCount = p.bands;
    };
    if (black != nullptr) {
      page->kPageKind = 0, page->kPlanes = 1, page->kBitsPerPixel = 1, page->kRendererId = 0;
      fill(*black, &page->kPage, &page->pageData.kFormat, page->pageData.kResolution, 1);
    }
    if (colour != nullptr) {
      page->colorPageKind = 1, page->colorPlanes = 3, page->colorBitsPerPixel = 1, page->colorRendererId = 4;
      fill(*colour, &page->colorPage, &page->pageData.colorFormat, page->pageData.colorResolution, 2);
    }
    job_->driverData->pageObject = nullptr;
    return DocRegisterPage(job_->document, job_, page);
  }

  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& c : encapsulator_->calls)
      if (c.rfind(prefix, 0) == 0) found.push_back(c);
    return found;
  }
  const std::vector<bool>& InkedRows() const { return encapsulator_->inked; }

  RowRecorder* encapsulator_ = nullptr;
};

TEST_F(SimplePageTest, AOneBandPageGoesOutAsABitmapOfTheLastBandHeight) {
  const Plane black{300, 64, 100, 1, 104, 100};
  ASSERT_EQ(PrintPage(&black, nullptr), 0);
  EXPECT_EQ(g_replay.renders, std::vector<std::string>({"1:1:100"}));
  EXPECT_EQ(InkedRows().size(), 100u);
  EXPECT_TRUE(Calls("Blank").empty());
  EXPECT_EQ(Calls("EndPage").size(), 1u);
}

TEST_F(SimplePageTest, EmptyMiddleBandsGoOutAsDistances) {
  const Plane black{300, 64, 96, 6, 16, 16};
  g_replay.inked[1] = {1, 5};
  ASSERT_EQ(PrintPage(&black, nullptr), 0);
  // Bands 2 to 4 are blank: 16 rows at 300 dpi are 128 units of 1/2400 inch.
  EXPECT_EQ(Calls("Blank"), std::vector<std::string>({"Blank128", "Blank128", "Blank128"}));
  const std::vector<bool> inked = InkedRows();
  ASSERT_EQ(inked.size(), 48u) << "bands 1, 5 and the last";
  for (std::size_t r = 0; r < inked.size(); ++r) EXPECT_EQ(inked[r], r == 0 || r == 16) << r;
}

TEST_F(SimplePageTest, TheLowerVerticalResolutionIsTheReferencePlane) {
  struct Case {
    const char* what;
    Plane black, colour;
    bool hasBlack;
    std::string startRaster;
    std::string blank;
  } cases[] = {
      {"black 300 beside colour 600", {300, 64, 96, 3, 32, 32}, {600, 128, 192, 3, 64, 64}, true,
       "StartRasterPage600,600,300", "Blank256"},
      {"equal: black", {600, 64, 96, 3, 32, 32}, {600, 64, 96, 3, 32, 32}, true, "StartRasterPage600,600,600",
       "Blank128"},
      {"colour only", {}, {300, 64, 96, 3, 32, 32}, false, "StartRasterPage600,600,300", "Blank256"},
  };
  for (const Case& c : cases) {
    encapsulator_->calls.clear();
    g_replay.renders.clear();
    ASSERT_EQ(PrintPage(c.hasBlack ? &c.black : nullptr, &c.colour), 0) << c.what;
    EXPECT_EQ(Calls("StartRasterPage"), std::vector<std::string>({c.startRaster})) << c.what;
    EXPECT_EQ(Calls("Blank"), std::vector<std::string>({c.blank})) << c.what;
    const std::string firstRender = c.hasBlack ? "1:1:32" : "2:1:32";
    ASSERT_FALSE(g_replay.renders.empty());
    EXPECT_EQ(g_replay.renders[0], firstRender) << c.what;
  }
}

TEST_F(SimplePageTest, Landscape270SendsTheLastBandFirstTurnedAround) {
  // Bands of 16 rows and a short last band of 8: ink only in band 1.
  const Plane black{300, 64, 40, 3, 16, 8};
  g_replay.inked[1] = {1};
  ASSERT_EQ(PrintPage(&black, nullptr, 2, 270), 0);
  EXPECT_EQ(g_replay.renders, std::vector<std::string>({"1:3:8", "1:2:16", "1:1:16"}));
  // Offsets 0, 8 and 24 follow on from each other: the one distance is the
  // empty middle band's.
  EXPECT_EQ(Calls("Blank"), std::vector<std::string>({"Blank128"}));
  const std::vector<bool> inked = InkedRows();
  ASSERT_EQ(inked.size(), 24u) << "8 + 16 rows sent; the blank band is a distance";
  // Band 1's first row, turned, is the page's last.
  for (std::size_t r = 0; r < inked.size(); ++r) EXPECT_EQ(inked[r], r == 23) << r;
}

TEST_F(SimplePageTest, AReplayThatCannotOpenStillSendsThePageAndStopsTheJob) {
  const Plane black{300, 64, 48, 3, 16, 16};
  g_replay.refuseOpen = true;
  EXPECT_EQ(PrintPage(&black, nullptr), -1605);
  EXPECT_EQ(job_->drawError, -1605);
  EXPECT_EQ(InkedRows().size(), 32u) << "the first and last band, blank, as far as drawn";
  EXPECT_EQ(Calls("EndPage").size(), 1u);
}

}  // namespace
}  // namespace gdibridge_test
