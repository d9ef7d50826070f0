// A spooled job holds the band renderer's replays of the sheet being printed
// only: a page's replays close once its physical page is out, and a later
// collated copy reads the page again from the spool file. The job used to
// keep every page's replays (and their memory) open until its end. Counted
// at the band renderer's entries, which the test stands between.
#include <gtest/gtest.h>

#include <algorithm>

#include "printing/common/cs_mem_collection.h"
#include "printing/driver/gdibridge/tests/print_road_fixture.h"
#include "printing/driver/gdibridge/user_mode/band_renderer_binding.h"
#include "printing/driver/gdibridge/user_mode/spooler_calls.h"

namespace gdibridge_test {
namespace {

using gdibridge::DeviceContext;

// The replays open at the band renderer, and the most the job held at once.
struct ReplayCount {
  DeviceContext* job = nullptr;
  gdibridge::RLOpenPageProc open = nullptr;
  gdibridge::RLClosePageProc close = nullptr;
  int live = 0, peak = 0, opened = 0;
  std::size_t peakHostBlocks = 0;
};
ReplayCount g_count;

std::int16_t CountedOpen(ReplayPage* page, const PAGESTUFFtag* description, std::uint32_t rendererId,
                         const void* parameter, const RBPACALLBACKS* callbacks, void* host, std::uint32_t file,
                         std::uint32_t position) {
  const std::int16_t result = g_count.open(page, description, rendererId, parameter, callbacks, host, file, position);
  if (page != nullptr && result == 0) {
    ++g_count.opened;
    g_count.peak = std::max(g_count.peak, ++g_count.live);
    g_count.peakHostBlocks = std::max(g_count.peakHostBlocks, gdibridge::HostBlocksHeld(g_count.job));
  }
  return result;
}

std::int16_t CountedClose(ReplayPage* page) {
  --g_count.live;
  return g_count.close(page);
}

// The document's end with the band renderer's replay entries counted.
BOOL CountedEndDoc(DeviceContext* job) {
  if (job->driverData != nullptr) {
    gdibridge::RBPROCTABLE& procs = job->driverData->rbProcs;
    g_count.job = job;
    g_count.open = procs.RLOpenPage;
    g_count.close = procs.RLClosePage;
    procs.RLOpenPage = &CountedOpen;
    procs.RLClosePage = &CountedClose;
  }
  return gdibridge::QXDrvSplEndDoc(job);
}

// Page n (from 1): black and red squares, so that it has both logical pages,
// lower by 4 pixels a page.
void NumberedPage(HDC dc, int number) {
  const auto fill = [dc](int l, int t, int r, int b, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT rect{l, t, r, b};
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  };
  fill(40, 20 + 4 * number, 100, 60 + 4 * number, RGB(0, 0, 0));
  fill(300, 20 + 4 * number, 360, 60 + 4 * number, RGB(255, 0, 0));
}

// The top of the black square on a decoded page: the page's number.
int PageNumberOf(const Planes& page) {
  for (int y = 0; y < static_cast<int>(page.size()); ++y)
    if (InkAt(page, 70, y).black) return (y - 20) / 4;
  return 0;
}

class SpooledReplayTest : public PrintRoadTest {
 protected:
  void SetUp() override {
    PrintRoadTest::SetUp();
    saved_ = gdibridge::gJobEntries;
    gdibridge::gJobEntries.EndDoc = &CountedEndDoc;
  }
  void TearDown() override {
    gdibridge::gJobEntries = saved_;
    PrintRoadTest::TearDown();
  }
  // Prints `pages` numbered pages in two collated copies; the count.
  ReplayCount PrintCopies(int pages) {
    g_count = ReplayCount{};
    std::filesystem::remove(lumaro::HostPathOf(kPortFile));
    NTDEVMODE devmode = SmallPage(640, 360);
    devmode.dmPublic.dmFields |= DM_COPIES | DM_COLLATE;
    devmode.dmPublic.dmCopies = 2;
    devmode.dmPublic.dmCollate = 1;
    Print(devmode, pages, NumberedPage);
    return g_count;
  }
  gdibridge::JobEntryTable saved_{};
};

TEST_F(SpooledReplayTest, APageReplayClosesOnceItsSheetIsOut) {
  const ReplayCount few = PrintCopies(3);
  const std::vector<Planes> printed = PortPages();
  ASSERT_EQ(printed.size(), 6u);
  for (std::size_t copy = 0; copy < 2; ++copy) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < 3; ++i) numbers.push_back(PageNumberOf(printed[copy * 3 + i]));
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3})) << "copy " << copy << " whole, each page read again";
  }
  EXPECT_EQ(few.opened, 12) << "two logical pages of six sheet sides";
  EXPECT_EQ(few.live, 0);
  EXPECT_EQ(few.peak, 2) << "one page's black and colour replays at a time";

  const ReplayCount many = PrintCopies(12);
  EXPECT_EQ(PortPages().size(), 24u);
  EXPECT_EQ(many.peak, 2);
  EXPECT_EQ(many.peakHostBlocks, few.peakHostBlocks) << "the band renderer's memory does not grow with the pages";
}

}  // namespace
}  // namespace gdibridge_test
