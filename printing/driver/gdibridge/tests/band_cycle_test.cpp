// Pages and bands: two bands at (0, 0) per page, so the engine plays each
// page twice, with the control packets the user-mode side plans the page by.
#include <gtest/gtest.h>

#include "printing/driver/gdibridge/tests/driver_fixture.h"
#include "printing/driver/gdibridge/tests/packet_stream.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Calls the driver's entries directly on a device surface, then prints once through the engine,
// and compares what the recorder kept with the calls that should have caused it. The direct page
// test goes through start page, start banding and next band in that order, checking the returned
// point as it goes. Two more tests cover a missing point and an invalid record. FirstWords reduces
// each recorded write to its first little-endian word, or 0 for a write under 4 bytes, so a short
// write shows up as a mismatch in the list.
std::vector<std::uint32_t> FirstWords() {
  std::vector<std::uint32_t> out;
  for (const auto& w : JobRecorder::Get().Writes()) out.push_back(w.bytes.size() >= 4 ? lumaro::LoadLE32(w.bytes.data()) : 0);
  return out;
}

TEST_F(DriverTest, APageIsTwoBandsAtTheOriginThenNoMore) {
  DirectDevice d(printer_);
  ASSERT_TRUE(d.pdev());
  // Drops whatever was recorded while the device was opened, so the list compared at the end holds
  // the page's own writes only.
  Recorder().Clear();
  SURFOBJ* so = d.surface();
  ASSERT_TRUE(DrvStartPage(so));
  EXPECT_TRUE(d.pdev()->jobContext->jobData->jobFlags & kJobPageOpen);
  EXPECT_TRUE(DrvStartPage(so)) << "a page already open";
  POINTL origin{5, 5};
  ASSERT_TRUE(DrvStartBanding(so, &origin));
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  // Set away from the origin again, so that (0, 0) afterwards proves the call wrote the point
  // itself.
  origin = POINTL{5, 5};
  ASSERT_TRUE(DrvNextBand(so, &origin));
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 0);
  ASSERT_TRUE(DrvNextBand(so, &origin));
  EXPECT_EQ(origin.x, -1);
  EXPECT_EQ(origin.y, -1);
  EXPECT_FALSE(d.pdev()->flags & PDEV_PAGE_OPEN) << "the last band ends the page";
  EXPECT_FALSE(d.pdev()->jobContext->jobData->jobFlags & kJobPageOpen);
  origin = POINTL{5, 5};
  // After the page has ended the call fails and leaves the point alone, unlike the call that ended
  // it, which returned TRUE with (-1, -1).
  EXPECT_FALSE(DrvNextBand(so, &origin)) << "no third band";
  EXPECT_EQ(origin.x, 5);
  // Each control packet is one marked write; the second StartPage sent nothing.
  EXPECT_EQ(FirstWords(), (std::vector<std::uint32_t>{0x80008000, 0x80010000, 0x80020000, 0x80020000}));
  for (const auto& w : Writes()) EXPECT_EQ(w.size, 4u);
}

TEST_F(DriverTest, ABandingEntryWithoutItsPointFailsTheJob) {
  DirectDevice d(printer_);
  ASSERT_TRUE(DrvStartPage(d.surface()));
  SetLastError(0);
  EXPECT_FALSE(DrvStartBanding(d.surface(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(d.pdev()->flags & PDEV_FAILED);
  POINTL origin{};
  // In a failed job the call also returns FALSE, but here it does write (-1, -1); the point
  // started as zeros, so the change is visible.
  EXPECT_FALSE(DrvNextBand(d.surface(), &origin));
  EXPECT_EQ(origin.x, -1);
  EXPECT_EQ(origin.y, -1);
}

TEST_F(DriverTest, AnInvalidRecordIsRefused) {
  SURFOBJ so{};
  // A record of zeros stands for the invalid one; its flags must still be 0 after the refusals.
  DEVDATA fake{};
  so.dhpdev = &fake;
  POINTL origin{};
  SetLastError(0);
  EXPECT_FALSE(DrvStartDoc(&so, nullptr, 1));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(DrvStartPage(&so));
  EXPECT_FALSE(DrvNextBand(&so, &origin));
  EXPECT_FALSE(DrvEndDoc(&so, 0));
  EXPECT_EQ(DrvEscape(&so, QUERYESCSUPPORT, 2, &origin, 0, nullptr), 0u);
  EXPECT_FALSE(DrvTextOut(&so, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_FALSE(DrvResetPDEV(&fake, &fake));
  EXPECT_EQ(fake.flags, 0u) << "an invalid record is never written";
  EXPECT_TRUE(Writes().empty());
}

// Through the engine: every document, page and band step reaches the
// user-mode side, and each page's drawing is played once per band.
TEST_F(DriverTest, APrintedPageReachesTheUserModeSideTwice) {
  Stream s = PrintPage([](HDC dc) { PatBlt(dc, 10, 10, 30, 30, BLACKNESS); });
  EXPECT_TRUE(s.faults.empty()) << s.faults[0];
  std::vector<std::uint32_t> ids;
  for (const Call& c : s.calls) ids.push_back(c.Id());
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{block::kStartDoc, block::kStartPage, block::kStartBanding,
                                             block::kBitBlt, block::kNextBand, block::kBitBlt, block::kNextBand}));
  std::vector<JobEvent> events;
  for (const auto& e : Recorder().Events()) events.push_back(e.event);
  EXPECT_EQ(events, (std::vector<JobEvent>{JobEvent::StartDoc, JobEvent::StartPage, JobEvent::EndDoc,
                                           JobEvent::Close}));
  // Event 2 is EndDoc in the list above; its count of earlier writes must equal the total.
  EXPECT_EQ(Recorder().Events()[2].writes_before, Writes().size()) << "the job ends after its last write";
  EXPECT_EQ(Recorder().OpenJobs(), 0u);
}

}  // namespace
}  // namespace gdibridge_test
